#pragma once
// One install, the same for the wizard, Setup.exe's silent modes and langpack install:
// the log from the first moment to the last, the pack read and the choices made (for a
// front end without pages), the running-Morvane guard, the engine, the step after it, and
// the end as exit code and word. The front end picks only its progress sink, its windows,
// and the platform the engine writes through.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/run/install_events.h"
#include "install/run/install_run.h"
#include "install/session/logged_session.h"
#include "install/session/unattended_install.h"
#include "platform/platform.h"

struct InstallHooks {
  RunningIdeLookup running_ide = SystemRunningIde(platform::TheSystem());
  FolderLocking folder_lock = {};
  // Once the engine ran, whatever its outcome: Setup.exe registers its uninstaller for the
  // record the run kept. What it did goes to the log; it returns a line for each thing that
  // failed, which the session names as a failure of the run.
  std::function<std::vector<std::string>(const InstallChoices& choices, const std::string& language_file,
                                         InstallLog& log)>
      after_install = {};
};

struct InstallSessionResult : SessionResult {
  InstallOutcome outcome = {};
};

class InstallSession : public LoggedSession {
 public:
  InstallSession(ProgressSink& shown, std::string_view program, InstallHooks hooks = {});

  // The pack and the choices of a front end without pages; a failure refuses the session.
  std::optional<PreparedInstall> Prepare(const UnattendedRequest& request, platform::Platform& fs);

  // The run's settings to the log, then, unless force_option is none (the front end asked
  // the user itself, or changes nothing), the session refused for a folder that does not
  // look like Morvane's, and while Morvane runs. False when refused.
  bool Start(const std::string& pack_folder, const InstallChoices& choices,
             const std::optional<std::string>& force_option, platform::Platform& fs);

  // The pack's version and publisher and the version installed in the folder to the log,
  // with what the install does about them (version_rule.h); a pack older than the one
  // installed refuses the session (NewerInstalled) unless force_option is none (the front
  // end asked the user itself, or was told to go on); a version that spells none, and a
  // record that cannot be read, refuse it always. False when refused. Nothing is written
  // but the log.
  bool CheckVersion(SetupPack& pack, const InstallChoices& choices, platform::Platform& fs,
                    const std::optional<std::string>& force_option);

  // The engine, writing through engine_fs, then the step after it, and the end; a run that
  // keeps a record (not a dry run) holds the IDE folder's lock throughout, and ends busy,
  // nothing written, while another install or undo keeps it. watch: hears the run's
  // events, as Install's does.
  InstallSessionResult Run(SetupPack& pack, const InstallChoices& choices, platform::Platform& engine_fs,
                           InstallEvents& watch = NoInstallEvents());

 private:
  InstallHooks hooks_;
};
