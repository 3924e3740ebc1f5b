#include "app/uninstall/front_end/setup_uninstall.h"

#include <memory>
#include <optional>

#include "app/silent/progress_window.h"
#include "app/uninstall/front_end/uninstall_window.h"
#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/text.h"
#include "install/session/exit_code.h"
#include "install/session/install_log.h"
#include "install/record/record_place.h"
#include "install/record/record_reading.h"
#include "install/session/unattended_install.h"
#include "install/session/undo_session.h"

namespace uninstall {

namespace {

// What the program shows of the record before it undoes it; a folder that holds no record
// is named as it is, and the undo then says why nothing was done.
struct Recorded {
  std::string name = {};  // the pack's display name, else the language folder, else the folder
  std::string ide_folder = {};
  std::string title = "Morvane language pack";
  std::string language_name = {};
  int steps = 0;  // the entries the undo goes through
};

Recorded WhatIsRecorded(const std::string& program_dir, platform::Platform& fs) {
  Recorded recorded{.name = program_dir};
  const std::optional<RecordPlace> place = RecordPlaceOfFolder(program_dir);
  if (!place) return recorded;
  recorded.name = place->language_folder;
  recorded.ide_folder = place->ide_folder;
  const auto record = ReadRecord(fs, *place);
  if (!record.ok() || !record.value()) return recorded;
  recorded.steps = static_cast<int>(record.value()->size());
  if (const RecordedInstall* run = LastRun(*record.value())) {
    recorded.name = PackDisplayName(*run);
    if (!run->title.empty()) recorded.title = run->title;
    recorded.language_name = run->language_name;
  }
  return recorded;
}

// /SILENT: each line moves the small window's bar on; /VERYSILENT: no window, only the log.
// The window comes once the session may go on.
class QuietProgress : public ProgressSink {
 public:
  explicit QuietProgress(const std::unique_ptr<silent::ProgressWindow>& window) : window_(window) {}
  void AddToLog(const std::string& line) override {
    if (window_) window_->FileDone(line);
  }
  void ReportFailure(const std::string&) override {}

 private:
  const std::unique_ptr<silent::ProgressWindow>& window_;
};

int Undo(const std::string& program_dir, const Recorded& recorded, UndoSession& session, ProgressSink& shown,
         platform::Platform& fs) {
  if (!recorded.ide_folder.empty()) session.Log().Note("IDE folder: " + recorded.ide_folder);
  session.Log().Note("Uninstaller folder: " + program_dir);
  session.Log().Note("--- progress");
  return RunUninstaller(program_dir, session, shown, fs, platform::TheSystem()).exit_code;
}

// The user would not have the undo: the log says why.
int Declined(const std::string& why, const LogPlace& log_place) {
  NoProgress nothing;
  UndoSession session(nothing, "Setup.exe");
  (void)session.Log().WriteTo(log_place);
  return session.End(SessionEnd::Declined, why).exit_code;
}

// A Morvane running from the folder would write its Language setting back after the undo.
// The window's mode asks until it is closed, as the wizard's Finish does; the image still
// running when the user cancels.
std::optional<std::string> IdeStillRunning(const std::string& ide_folder) {
  while (const auto image = RunningIde(ide_folder, platform::TheSystem())) {
    const std::string question = "Morvane is running (" + *image +
                                 "): it would overwrite the preferences when it ends.\r\n\r\nClose Morvane, then "
                                 "choose Retry.";
    if (MessageBoxA(nullptr, question.c_str(), "Uninstall", MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return image;
  }
  return std::nullopt;
}

bool UserAgrees(const Recorded& recorded) {
  const std::string question =
      text::Cat({"Remove ", display::Quoted(display::Escaped(recorded.name)), " from ",
                 display::Escaped(recorded.ide_folder),
                 "?\r\n\r\nThe files and preference settings the install changed are put back as they were before it. "
                 "What you changed since is left as it is."});
  return MessageBoxA(nullptr, question.c_str(), "Uninstall", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int WithWindow(const std::string& program_dir, const Recorded& recorded, const LogPlace& log_place,
               const SetupSwitches& switches, platform::Platform& fs) {
  // Without a record there is nothing to agree to: the window says why.
  if (recorded.steps > 0 && !UserAgrees(recorded)) return Declined("the user chose No.", log_place);
  if (!switches.force && !recorded.ide_folder.empty())
    if (const auto image = IdeStillRunning(recorded.ide_folder))
      return Declined(RunningIdeMessage(*image, "/FORCE", "undo"), log_place);
  UninstallWindow window("Uninstall " + recorded.name);
  UndoSession session(window.Progress(), "Setup.exe", UninstallerHooks(platform::TheSystem()));
  for (const std::string& line : switches.without_effect) session.Log().Note(line);
  (void)session.Log().WriteTo(log_place);
  window.Start({.undo = [&] { return Undo(program_dir, recorded, session, window.Progress(), fs); },
                .log_written = [&] { return session.Log().Written(); }});
  return window.WaitForClose();
}

}  // namespace

int RunSetupUninstall(const SetupSwitches& switches, const std::string& started_from, platform::Platform& fs) {
  // The system names the program's folder absolute already; in canonical form it is the IDE
  // folder's as the install recorded it.
  const auto absolute = fs.AbsolutePath(started_from);
  const std::string program_dir = absolute.ok() ? absolute.value() : started_from;
  const Recorded recorded = WhatIsRecorded(program_dir, fs);
  // Not the install's default log, which an administrator may still want.
  const LogPlace log_place = SetupLogPlace(switches.log, recorded.title + " undo", recorded.language_name);
  if (switches.mode == SetupMode::Wizard && switches.refusal.empty())
    return WithWindow(program_dir, recorded, log_place, switches, fs);
  std::unique_ptr<silent::ProgressWindow> window;
  QuietProgress quiet(window);
  UndoSession session(quiet, "Setup.exe", UninstallerHooks(platform::TheSystem()));
  // Nowhere to tell of a log that cannot be written: the exit code still says how it went.
  (void)session.Log().WriteTo(log_place);
  for (const std::string& line : switches.without_effect) session.Log().Note(line);
  if (!switches.refusal.empty()) session.Refuse(switches.refusal);
  const bool refused = session.Ended() || (!switches.force && !recorded.ide_folder.empty() &&
                                           session.RefuseWhileRunning(recorded.ide_folder, "/FORCE"));
  if (!refused) {
    if (switches.mode == SetupMode::Silent)
      window = std::make_unique<silent::ProgressWindow>("Uninstall " + recorded.name, recorded.steps);
    Undo(program_dir, recorded, session, quiet, fs);
  }
  return session.Result()->exit_code;
}

}  // namespace uninstall
