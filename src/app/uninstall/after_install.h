#pragma once
// The step both install front ends of Setup.exe (the wizard and the silent modes) take
// once the install has ended, whatever its outcome: a run that wrote anything kept a
// record, and that record gets its uninstaller.

#include <functional>
#include <string>

#include "install/session/install_session.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace uninstall {

// Registers the uninstaller for the record the install of the language file (its path or
// name) into the IDE folder kept; a run that kept none is left alone. The outcome goes to
// the log only: the install did what it did, and its progress and exit code say so, while
// an administrator reading the log learns whether Apps & features can remove it.
void RegisterAfterInstall(const std::string& ide_folder, const std::string& language_file, InstallLog& log,
                          platform::Platform& fs, platform::System& system);

// RegisterAfterInstall as the install session's step after the engine.
decltype(InstallHooks::after_install) AfterInstallHook(platform::Platform& fs, platform::System& system);

}  // namespace uninstall
