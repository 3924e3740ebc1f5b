#pragma once
// Setup.exe /UNINSTALL, as Apps & features starts the registered copy: by default a
// question, then the undo in a window like page 4; /SILENT shows the small progress window
// and asks nothing; /VERYSILENT shows nothing. Every run leaves its log, as installs do.

#include <windows.h>

#include <string>

#include "install/session/setup_switches.h"
#include "platform/platform.h"

namespace uninstall {

// program_dir: the folder the program runs from, the record folder of the install it
// undoes. Returns RunUninstaller's exit code, or kExitCancelled when the user said No.
int RunSetupUninstall(const SetupSwitches& switches, const std::string& program_dir, platform::Platform& fs);

}  // namespace uninstall
