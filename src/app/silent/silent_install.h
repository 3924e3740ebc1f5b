#pragma once
// Setup.exe /SILENT and /VERYSILENT: the install langpack install makes of the same pack
// and choices, without pages and without a message box ever; every message goes to the
// log and the exit code.

// windows.h first, as everywhere in the program: it renames CopyFile and DeleteFile, and the
// platform's members must be seen under one name.
#include <windows.h>

#include <string>

#include "install/session/setup_switches.h"
#include "platform/platform.h"

namespace silent {

// The exit code (install/exit_code.h). A command line Setup.exe refuses, whichever mode it
// asked for, ends here too: a refused session, logged where the switches say.
int RunSilentInstall(const SetupSwitches& switches, const std::string& program_dir, platform::Platform& fs);

}  // namespace silent
