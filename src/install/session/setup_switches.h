#pragma once
// Setup.exe's command line, as software-distribution tools pass it: switches that begin
// with "/" or "-", in any letter case, with a value after "=" (quotes around it allowed).
// Started without switches, Setup.exe is the wizard.

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

enum class SetupMode {
  Wizard,      // the four pages
  Silent,      // no pages: a small window shows the run and closes itself
  VerySilent,  // no window at all
};

struct SetupSwitches {
  SetupMode mode = SetupMode::Wizard;
  std::optional<std::string> dir;    // the IDE folder; else the registry's proposal
  std::optional<std::string> items;  // an item list; else what the pack provides
  std::optional<std::string> sets;   // a set list; else the default sets
  std::optional<std::string> log;    // the log file; else the default one
  bool force = false;                // install even while the IDE runs
  bool help = false;                 // /? or /HELP: show the switches and do nothing
  bool uninstall = false;            // undo the install recorded in the language folder
};

// The arguments after the program's name; an unknown switch, or one without its value, is
// a failure that names it.
core::Result<SetupSwitches> ParseSetupSwitches(const std::vector<std::string>& args);

// Whether the command line asks for quiet, even when it holds a bad switch besides: then
// no box may tell of the bad switch either.
bool AsksForSilence(const std::vector<std::string>& args);

// The switches and exit codes, as /? shows them.
const char* SetupSwitchesHelp();
