#include "app/silent/silent_install.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/silent/progress_window.h"
#include "app/uninstall/after_install.h"
#include "formats/language_file.h"
#include "install/run/copy_count.h"
#include "install/run/install_events.h"
#include "install/session/exit_code.h"
#include "install/session/install_log.h"
#include "install/session/unattended_install.h"

namespace silent {

namespace {

class NoDisplay : public ProgressSink {
 public:
  void AddToLog(const std::string&) override {}
  void ReportFailure(const std::string&) override {}
};

// What names the default log, known as far as start-up got.
struct LogName {
  std::string title = "Morvane language pack";
  std::string language_name;
};

int NotInstalled(InstallLog& log, const std::string& why) {
  log.Note("Not installed: " + why);
  log.Outcome("not installed", kExitUsage);
  return kExitUsage;
}

int Install(const SetupSwitches& switches, const std::string& program_dir, platform::Platform& fs, InstallLog& log,
            LogName& name) {
  auto prepared = PrepareInstall({program_dir, switches.dir, switches.items, switches.sets, "/DIR"}, fs);
  if (!prepared.ok()) return NotInstalled(log, prepared.message());
  PreparedInstall run = std::move(prepared).value();
  name.title = PackTitle(run.pack);
  TLanguageFile language;
  if (language.LoadFromFile(run.pack.LanguageFilePath, fs)) name.language_name = language.LanguageName;
  log.Settings(run.pack.SetupDir, run.choices);
  if (!switches.force)
    if (const auto ide = RunningIde(run.choices.ide_folder, platform::TheSystem()))
      return NotInstalled(log, RunningIdeMessage(*ide, "/FORCE"));

  std::unique_ptr<ProgressWindow> window;
  if (switches.mode == SetupMode::Silent)
    window = std::make_unique<ProgressWindow>(
        name.language_name.empty() ? name.title : name.title + " - " + name.language_name,
        CountCopies(run.pack, run.pack.LanguageFilePath, run.choices, fs));
  CopyTicks ticks([&window](const std::string& target) {
    if (window) window->FileDone(target);
  });
  const InstallOutcome outcome = ::Install(run.pack, run.pack.LanguageFilePath, run.choices, log, fs, ticks);
  uninstall::RegisterAfterInstall(run.choices.ide_folder, run.pack.LanguageFilePath, log, fs, platform::TheSystem());
  const int code = outcome.ok() ? kExitOk : kExitFailed;
  log.Outcome(outcome.ok() ? "installed" : "finished with errors", code);
  return code;
}

}  // namespace

int RunSilentInstall(const SetupSwitches& switches, const std::string& program_dir, platform::Platform& fs) {
  NoDisplay nothing;
  InstallLog log(nothing, "Setup.exe");
  LogName name;
  const int code = Install(switches, program_dir, fs, log, name);
  // Nowhere to tell of a log that cannot be written: the exit code still says how it went.
  (void)log.Save(switches.log.value_or(DefaultLogPath(name.title, name.language_name)), fs);
  return code;
}

}  // namespace silent
