#include "app/silent/silent_install.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/silent/progress_window.h"
#include "app/uninstall/after_install.h"
#include "formats/language_file.h"
#include "install/run/copy_count.h"
#include "install/run/install_events.h"
#include "install/session/install_session.h"

namespace silent {

namespace {

// What names the default log, known as far as start-up got.
struct LogName {
  std::string title = "Morvane language pack";
  std::string language_name;
};

LogName NameOf(SetupPack& pack, platform::Platform& fs) {
  LogName name{PackTitle(pack), {}};
  TLanguageFile language;
  if (!pack.LanguageFilePath.empty() && language.LoadFromFile(pack.LanguageFilePath, fs))
    name.language_name = language.LanguageName;
  return name;
}

// A refused command line still logs at the run's default place, which the pack names as
// far as it can be read.
LogName NameOfPackAt(const std::string& program_dir, platform::Platform& fs) {
  SetupPack pack;
  return LoadSetupPack(pack, program_dir, fs).ok() ? NameOf(pack, fs) : LogName{};
}

// The log goes to its file from the first call on; later calls change nothing. Nowhere to
// tell of a log that cannot be written: the exit code still says how it went.
void StreamLog(InstallSession& session, const SetupSwitches& switches, const LogName& name) {
  (void)session.Log().WriteTo(SetupLogPlace(switches.log, name.title, name.language_name));
}

void Install(const SetupSwitches& switches, const std::string& program_dir, platform::Platform& fs,
             InstallSession& session, LogName& name) {
  for (const std::string& line : switches.without_effect) session.Log().Note(line);
  if (!switches.refusal.empty()) {
    name = NameOfPackAt(program_dir, fs);
    session.Refuse(switches.refusal);
    return;
  }
  auto prepared = session.Prepare({program_dir, switches.dir, switches.items, switches.sets, "/DIR"}, fs);
  if (!prepared) return;
  PreparedInstall& run = *prepared;
  // The preparation read the language file already: its name is not read again.
  name = {PackTitle(run.pack), run.choices.language_name};
  StreamLog(session, switches, name);
  const auto force_option = switches.force ? std::nullopt : std::optional<std::string>("/FORCE");
  if (!session.Start(run.pack.SetupDir, run.choices, force_option, fs) ||
      !session.CheckVersion(run.pack, run.choices, fs, force_option))
    return;

  std::unique_ptr<ProgressWindow> window;
  if (switches.mode == SetupMode::Silent)
    window = std::make_unique<ProgressWindow>(
        name.language_name.empty() ? name.title : name.title + " - " + name.language_name,
        CountCopies(run.pack, run.pack.LanguageFilePath, run.choices, fs));
  CopyTicks ticks([&window](const std::string& target) {
    if (window) window->FileDone(target);
  });
  session.Run(run.pack, run.choices, fs, ticks);
}

}  // namespace

int RunSilentInstall(const SetupSwitches& switches, const std::string& program_dir, platform::Platform& fs) {
  NoProgress nothing;
  InstallSession session(nothing, "Setup.exe", {.after_install = uninstall::AfterInstallHook(fs, platform::TheSystem())});
  LogName name;
  // A log the switches name needs nothing of the pack; the default one waits for its title.
  if (switches.log) StreamLog(session, switches, name);
  Install(switches, program_dir, fs, session, name);
  // A start-up that ended early leaves the default log's name as far as it got.
  StreamLog(session, switches, name);
  return session.Result()->exit_code;
}

}  // namespace silent
