#pragma once
// One undo, the same for langpack uninstall and Setup.exe /UNINSTALL: the log from the
// first moment to the last, the running-Morvane guard, the engine, the steps once the
// record is gone, and the end as exit code and word. The front end picks its progress
// sink and windows, finds the record, and passes in what only it removes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install/session/logged_session.h"
#include "install/session/unattended_install.h"
#include "install/undo/undo_run.h"
#include "platform/platform.h"
#include "platform/system.h"

struct UndoHooks {
  RunningIdeLookup running_ide = SystemRunningIde(platform::TheSystem());
  FolderLocking folder_lock = {};
  // Once the record is gone: what the system keeps of the install besides it (the Apps &
  // features entries; for a running uninstaller, itself at the next start) is removed.
  // Returns a line for each thing left, which the session names as a failure.
  std::function<std::vector<std::string>(const UndoOutcome& outcome)> after_undo = {};
};

// The step after an undo whose record is gone that every front end takes: the record's
// entries removed from the list of installed programs. A line for each entry left.
std::vector<std::string> RemoveUninstallEntries(const UndoOutcome& outcome, platform::System& system);

class UndoSession : public LoggedSession {
 public:
  UndoSession(ProgressSink& shown, std::string_view program, UndoHooks hooks = {});

  // The engine, writing through engine_fs; a record it cannot use refuses the session.
  // The steps after it are left out of a dry run, which changes nothing. Any other run
  // holds the IDE folder's lock throughout, and ends busy, nothing changed, while another
  // install or undo keeps it.
  SessionResult Run(const UndoRequest& request, platform::Platform& engine_fs, bool dry_run = false);

 private:
  UndoHooks hooks_;
};
