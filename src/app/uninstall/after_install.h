#pragma once
// The step both install front ends of Setup.exe (the wizard and the silent modes) take
// once the install has ended, whatever its outcome: a run that wrote anything kept a
// record, and that record gets its uninstaller.

#include <functional>
#include <string>
#include <vector>

#include "install/session/install_session.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace uninstall {

// Registers the uninstaller for the record the install of the language file (its path or
// name) into the IDE folder kept; a run that kept none is left alone. What it registered
// goes to the log; a registration that failed is a line returned, a failure of the run:
// without the entry, Apps & features cannot remove the pack and no detection rule finds it.
std::vector<std::string> RegisterAfterInstall(const std::string& ide_folder, const std::string& language_file,
                                              InstallLog& log, platform::Platform& fs, platform::System& system);

// RegisterAfterInstall as the install session's step after the engine.
decltype(InstallHooks::after_install) AfterInstallHook(platform::Platform& fs, platform::System& system);

}  // namespace uninstall
