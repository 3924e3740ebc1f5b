// The install run as page 4 shows it: started on a thread of its own once Morvane is not
// running from the folder, followed through the mailbox while the form stays free, and
// ended with Close enabled and focused.
#include "app/wizard/setup_form.h"

#include <utility>

#include "app/wizard/install_job.h"
#include "app/wizard/run_status.h"
#include "common/display_text.h"
#include "install/session/unattended_install.h"
#include "install/session/version_rule.h"

namespace wizard {

bool TSetupForm::MorvaneClosed(const std::string& folder) {
  while (const auto image = RunningIde(folder, platform::TheSystem())) {
    const std::string question = "Morvane is running (" + *image +
                                 "): it would overwrite the preferences when it ends and holds the language file "
                                 "open.\r\n\r\nClose Morvane, then choose Retry.";
    if (Ask(question, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return false;
  }
  return true;
}

bool TSetupForm::OlderVersionAccepted(const std::string& folder) {
  const auto decided = DecideVersionFor(pack_, folder, fs_);
  // A record that cannot be read says nothing of what is installed: page 3 stays, as for a
  // folder that cannot be made absolute.
  if (!decided.ok()) {
    ShowMessage(decided.message(), MB_ICONERROR);
    return false;
  }
  if (decided.value().step != VersionStep::Older) return true;
  const VersionDecision& d = decided.value();
  const std::string question = "A newer version of this language pack is installed: " +
                               OlderVersionReason(*d.installed, *d.pack, folder) +
                               ".\r\n\r\nInstall the older version over it?";
  return Ask(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TSetupForm::StartRun(InstallChoices choices) {
  ShowPage(WizardPage::Progress);
  progress_.Start(CountingStatus());
  // The user was asked of a running Morvane already (MorvaneClosed).
  session_.Start(pack_.SetupDir, choices, std::nullopt, fs_);
  run_started_ = true;
  // Nor need it ask of an older pack again (OlderVersionAccepted); the log still hears of it.
  // Refused only by a record that could not be read since: page 4 says so, and nothing ran.
  if (!session_.CheckVersion(pack_, choices, fs_, std::nullopt)) {
    progress_.AddLines(std::vector<ProgressLine>{{session_.Result()->reason, true}});
    return EndRun({{.stopped = true}, session_.Result()->exit_code, session_.Log().Written()});
  }
  run_ = std::jthread(RunInstallJob, InstallJob{pack_, std::move(choices), session_, fs_, mailbox_});
}

void TSetupForm::CancelBtnClick() {
  if (!Running() || !run_.request_stop()) return;
  progress_.SetStatus(StoppingStatus());
  // The focus leaves the button it disables for the text, where Tab and Esc still work.
  EnableWindow(Control(ControlId::CancelRunBtn), FALSE);
  SetFocus(Control(ControlId::InfoText));
}

void TSetupForm::TakeRunNews() {
  RunNews news = mailbox_.Take();
  progress_.AddLines(news.lines);
  if (news.total) run_total_ = *news.total;
  if (news.total || news.copies > 0) {
    progress_.SetProgress(news.copies, run_total_);
    if (!run_.get_stop_token().stop_requested())
      progress_.SetStatus(CopyingStatus(news.copies, run_total_));
  }
  if (news.end) EndRun(*news.end);
  ShowReports(std::move(news.reports));
}

// A box keeps its own message loop, which brings more news; its reports wait for this one
// to close rather than pile up boxes on the screen.
void TSetupForm::ShowReports(std::vector<std::string> reports) {
  pending_reports_.insert(pending_reports_.end(), reports.begin(), reports.end());
  if (showing_reports_) return;
  showing_reports_ = true;
  while (!pending_reports_.empty()) {
    const std::string report = std::move(pending_reports_.front());
    pending_reports_.erase(pending_reports_.begin());
    ShowMessage(display::Escaped(report), MB_ICONERROR);
  }
  showing_reports_ = false;
}

void TSetupForm::EndRun(const RunEnd& end) {
  if (run_.joinable()) run_.join();
  exit_code_ = end.exit_code;
  if (!end.log_saved.ok())
    progress_.AddLines(std::vector<ProgressLine>{{"The log was not written: " + end.log_saved.message(), true}});
  if (end.outcome.ok()) progress_.SetProgress(1, 1);
  progress_.SetStatus(EndStatus(end.outcome));
  EnableWindow(Control(ControlId::CancelRunBtn), FALSE);
  ShowWindow(Control(ControlId::CancelRunBtn), SW_HIDE);
  // Whatever happened, the user must be able to leave, with Enter or Esc as well.
  EnableWindow(Control(ControlId::CloseBtnX), TRUE);
  SetFocus(Control(ControlId::CloseBtnX));
}

}  // namespace wizard
