#pragma once
// What an install without pages needs before it runs, shared by Setup.exe's silent modes
// and langpack install so that both install the same for the same words: the pack read,
// the choices made from the switches' lists and defaults, and a running Morvane found (which
// the wizard and every undo look for too).

#include <optional>
#include <string>
#include <vector>

#include "install/run/install_run.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"
#include "platform/system.h"

struct UnattendedRequest {
  std::string pack_folder;                // where setup.ini is
  std::optional<std::string> ide_folder;  // else the one registered for Morvane
  std::optional<std::string> items;       // else every item the pack provides
  std::optional<std::string> sets;        // else the default sets
  std::string dir_option;                 // how the front end names its folder option, for messages
};

struct PreparedInstall {
  SetupPack pack;
  InstallChoices choices;
};

// Fails with a message for the user when the pack cannot be read, has no language file or a
// malformed version, or a list names what is not there.
core::Result<PreparedInstall> PrepareInstall(const UnattendedRequest& request, platform::Platform& fs);

// The IDE folder named, else the one registered for Morvane, made absolute; dir_option is
// how the front end names its folder option, for messages. langpack uninstall finds its
// folder so too.
core::Result<std::string> ChosenIdeFolder(const std::optional<std::string>& named, const std::string& dir_option,
                                          platform::Platform& fs);

// The image path of a Morvane running from the IDE folder: a process whose program is the
// folder's Morvane.exe, the very file, however the folder is spelled.
std::optional<std::string> RunningIde(const std::string& ide_folder, platform::System& system);

// The message that stops a run while Morvane runs; `run` is "install" or "undo".
std::string RunningIdeMessage(const std::string& image, const std::string& force_option,
                              const std::string& run = "install");
