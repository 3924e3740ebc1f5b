#include "install/session/setup_switches.h"

#include <optional>
#include <string_view>

#include "common/text.h"

namespace {

// Quotes a command line kept around a value (/DIR="C:\Program Files\Morvane") go.
std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

enum class Takes { Nothing, Value, OptionalValue };

struct Switch {
  std::string_view name;
  Takes takes;
  void (*apply)(SetupSwitches& switches, std::string value);
};

constexpr Switch kSwitches[] = {
    {"SILENT", Takes::Nothing, [](SetupSwitches& s, std::string) { s.mode = SetupMode::Silent; }},
    {"VERYSILENT", Takes::Nothing, [](SetupSwitches& s, std::string) { s.mode = SetupMode::VerySilent; }},
    {"DIR", Takes::Value, [](SetupSwitches& s, std::string v) { s.dir = std::move(v); }},
    {"ITEMS", Takes::Value, [](SetupSwitches& s, std::string v) { s.items = std::move(v); }},
    {"SETS", Takes::Value, [](SetupSwitches& s, std::string v) { s.sets = std::move(v); }},
    {"LOG", Takes::OptionalValue,
     [](SetupSwitches& s, std::string v) { s.log = v.empty() ? std::nullopt : std::optional(std::move(v)); }},
    {"FORCE", Takes::Nothing, [](SetupSwitches& s, std::string) { s.force = true; }},
    {"UNINSTALL", Takes::Nothing, [](SetupSwitches& s, std::string) { s.uninstall = true; }},
    {"?", Takes::Nothing, [](SetupSwitches& s, std::string) { s.help = true; }},
    {"HELP", Takes::Nothing, [](SetupSwitches& s, std::string) { s.help = true; }},
};

// The switch's name in capitals, without its "/" or "-" and its value; none for an
// argument that is no switch.
std::optional<std::string> SwitchName(std::string_view arg) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return std::nullopt;
  return text::UpperCase(arg.substr(1, arg.find('=') - 1));
}

}  // namespace

core::Result<SetupSwitches> ParseSetupSwitches(const std::vector<std::string>& args) {
  SetupSwitches switches;
  for (const std::string& arg : args) {
    const std::optional<std::string> switch_name = SwitchName(arg);
    if (!switch_name) return core::Status::Fail("Unknown argument: " + arg + " (see /?)");
    const std::string& name = *switch_name;
    const size_t equals = arg.find('=');
    const bool has_value = equals != std::string::npos;
    std::string value = has_value ? Unquoted(std::string_view(arg).substr(equals + 1)) : std::string();
    const Switch* known = nullptr;
    for (const Switch& s : kSwitches)
      if (s.name == name) known = &s;
    if (!known) return core::Status::Fail("Unknown switch: " + arg + " (see /?)");
    if (known->takes == Takes::Nothing && has_value)
      return core::Status::Fail("The switch /" + name + " takes no value: " + arg);
    if (known->takes == Takes::Value && value.empty())
      return core::Status::Fail("The switch /" + name + " needs a value: /" + name + "=...");
    // Left by a backslash before the closing quote, which makes that quote part of the
    // value and the rest of the line with it.
    if (value.find('"') != std::string::npos)
      return core::Status::Fail("The value of /" + name + " holds a quote: " + arg +
                                    "\nA \"\\\" right before a closing quote makes the quote part of the value; " +
                                    "leave out the last \"\\\" of a folder, or double it (/DIR=\"C:\\Folder\\\\\").");
    known->apply(switches, std::move(value));
  }
  return switches;
}

bool AsksForSilence(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (const auto name = SwitchName(arg); name && arg.find('=') == std::string::npos &&
                                           (*name == "SILENT" || *name == "VERYSILENT"))
      return true;
  return false;
}

const char* SetupSwitchesHelp() {
  return "Setup.exe [/SILENT | /VERYSILENT] [/DIR=folder] [/ITEMS=list] [/SETS=list]\n"
         "          [/LOG[=file]] [/FORCE] [/UNINSTALL] [/?]\n"
         "\n"
         "/SILENT      no pages: a small window shows the install and closes itself\n"
         "/VERYSILENT  no window at all\n"
         "/DIR=folder  the Morvane folder (default: the one registered for Morvane)\n"
         "/ITEMS=list  help, manual, templates, reports, preferences, separated by\n"
         "             commas, or all or none (default: every item the pack provides)\n"
         "/SETS=list   default, all (the default sets and the desk user's), users\n"
         "             (every user's personal sets), none, set names and paths of\n"
         "             preference files, separated by commas and combined\n"
         "             (default: the IDE's default sets)\n"
         "/LOG=file    where the log of the run goes (default: %TEMP%\\<title> -\n"
         "             <language>.log; every run writes one)\n"
         "/FORCE       install even while Morvane runs from the folder\n"
         "/UNINSTALL   put back what the recorded install changed\n"
         "\n"
         "Exit codes: 0 everything installed, 1 a copy or a save failed, 2 bad switches,\n"
         "an unreadable pack or a running Morvane, 3 cancelled by the user.";
}
