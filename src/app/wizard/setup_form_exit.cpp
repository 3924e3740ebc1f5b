// How a session without an install run ends: the user leaves pages 1 to 3, or start-up
// cannot go on. Either way the log says so.
#include "app/wizard/setup_form.h"

namespace wizard {

bool TSetupForm::ConfirmExit() {
  return Ask("Exit setup? Nothing has been installed.", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TSetupForm::FailStartUp(const std::string& shown, const std::string& reason) {
  exit_code_ = session_.Refuse(reason).exit_code;
  ShowMessage(shown, MB_ICONERROR);
}

void TSetupForm::EndLogWithoutRun() {
  if (run_started_ || log_ended_) return;
  log_ended_ = true;
  if (!session_.Ended()) exit_code_ = session_.End(SessionEnd::Declined).exit_code;
  // Nothing is left to show a failure in; the program ends with its exit code all the same.
  StreamLog();
}

void TSetupForm::StreamLog() {
  (void)session_.Log().WriteTo(SetupLogPlace(options_.log,
                                             pack_.ReadSetupValue("Title", SpecOf(ControlId::TitlePanel).caption),
                                             language_file_.LanguageName));
}

}  // namespace wizard
