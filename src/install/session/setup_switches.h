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
  bool suppress_boxes = false;       // /SUPPRESSMSGBOXES: not even a bad switch gets a box
  // What the log says of each switch that other installers take and deployment tools pass,
  // which has nothing to do here (/NORESTART: Setup.exe never restarts the system).
  std::vector<std::string> without_effect = {};
  // Why the command line cannot be followed, naming the first bad argument; empty when it
  // can. The other switches still count, so that a refused run knows where its log goes
  // and whether anyone may be asked.
  std::string refusal = {};

  // Whether a message box may wait for an answer: never where a silent switch says no one
  // is there to give it.
  bool MayShowBoxes() const { return mode == SetupMode::Wizard && !suppress_boxes; }
};

// The arguments after the program's name. An unknown switch, one without its value or with
// a value it does not take, sets the refusal and is otherwise passed over.
SetupSwitches ParseSetupSwitches(const std::vector<std::string>& args);

// The switches and exit codes, as /? shows them.
const char* SetupSwitchesHelp();
