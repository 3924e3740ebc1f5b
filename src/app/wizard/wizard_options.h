#pragma once
// How the program's start asks the wizard to run: what Setup.exe's switches may set.

#include <optional>
#include <string>
#include <vector>

namespace wizard {

struct WizardOptions {
  // Where the log goes; none: the default log of the pack's title and language
  // (SetupLogPlace, install_log.h).
  std::optional<std::string> log = {};
  // Install even while Morvane runs from the chosen folder, without asking.
  bool force = false;
  // Lines for the log on the switches taken that have nothing to do.
  std::vector<std::string> log_notes = {};
};

}  // namespace wizard
