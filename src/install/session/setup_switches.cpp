/*
 * Turns the arguments into a SetupSwitches by way of two tables: kSwitches, whose rows carry a
 * function that sets a field, and kWithoutEffect, whose rows carry a reason for the log.
 * ParseSetupSwitches hands each argument to Apply, which finds the name, checks the value against
 * the row and only then changes the result, or returns a reason to refuse. Parsing goes on after a
 * refusal, and arguments are taken in order, so of two switches for one field the later wins.
 */
#include "install/session/setup_switches.h"

#include <optional>
#include <string_view>

#include "common/text.h"

namespace {

// Quotes a command line kept around a value (/DIR="C:\Program Files\Morvane") go.
std::string Unquoted(std::string_view value) {
  // At least two characters are required, since a lone quote would be front and back at once. Only
  // one outer pair goes; a quote that remains makes Apply refuse the argument.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// Nothing refuses even a bare "=", Value refuses a missing or empty value, and OptionalValue
// accepts both.
enum class Takes { Nothing, Value, OptionalValue };

struct Switch {
  std::string_view name;
  Takes takes;
  // A plain function pointer, so the lambdas in the table must capture nothing.
  void (*apply)(SetupSwitches& switches, std::string value);
};

void Quietly(SetupSwitches& s, std::string) { s.mode = SetupMode::VerySilent; }
void WithProgress(SetupSwitches& s, std::string) { s.mode = SetupMode::Silent; }

// Names must be in capitals and without the slash, as SwitchName returns them. An empty /LOG value
// clears the field, so /LOG after /LOG=run.txt goes back to the default file.
constexpr Switch kSwitches[] = {
    {"SILENT", Takes::Nothing, WithProgress},
    {"VERYSILENT", Takes::Nothing, Quietly},
    // How NSIS installers and Windows Installer packages are told the same, which
    // deployment tools pass without asking what kind of installer this is.
    {"PASSIVE", Takes::Nothing, WithProgress},
    {"S", Takes::Nothing, Quietly},
    {"Q", Takes::Nothing, Quietly},
    {"QN", Takes::Nothing, Quietly},
    {"QUIET", Takes::Nothing, Quietly},
    {"DIR", Takes::Value, [](SetupSwitches& s, std::string v) { s.dir = std::move(v); }},
    {"ITEMS", Takes::Value, [](SetupSwitches& s, std::string v) { s.items = std::move(v); }},
    {"SETS", Takes::Value, [](SetupSwitches& s, std::string v) { s.sets = std::move(v); }},
    {"LOG", Takes::OptionalValue,
     [](SetupSwitches& s, std::string v) { s.log = v.empty() ? std::nullopt : std::optional(std::move(v)); }},
    {"FORCE", Takes::Nothing, [](SetupSwitches& s, std::string) { s.force = true; }},
    {"UNINSTALL", Takes::Nothing, [](SetupSwitches& s, std::string) { s.uninstall = true; }},
    {"SUPPRESSMSGBOXES", Takes::Nothing, [](SetupSwitches& s, std::string) { s.suppress_boxes = true; }},
    {"?", Takes::Nothing, [](SetupSwitches& s, std::string) { s.help = true; }},
    {"HELP", Takes::Nothing, [](SetupSwitches& s, std::string) { s.help = true; }},
};

// Switches of Inno Setup's that winget, Chocolatey and deployment consoles put on every
// command line they write, and what each would have asked for.
struct WithoutEffect {
  std::string_view name;
  std::string_view why;
};

// SUPPRESSMSGBOXES stands in both tables: it sets its flag and still leaves a note for the log.
constexpr WithoutEffect kWithoutEffect[] = {
    {"SP-", "Setup.exe asks nothing before its first page"},
    {"SUPPRESSMSGBOXES", "no message box shows where no one can answer it"},
    {"NORESTART", "Setup.exe never restarts the system"},
    {"NOCANCEL", "an unattended run offers no Cancel"},
    {"NOICONS", "Setup.exe makes no Start menu entries"},
};

// The switch's name in capitals, without its "/" or "-" and its value; none for an
// argument that is no switch.
std::optional<std::string> SwitchName(std::string_view arg) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return std::nullopt;
  // In "/DIR=x" the "=" is at index 4, so three characters from index 1 give DIR. Without "=" the
  // count is npos - 1, which substr cuts to the rest of the argument. A second dash stays in the
  // name, so "--help" gives "-HELP", which neither table knows.
  return text::UpperCase(arg.substr(1, arg.find('=') - 1));
}

// Why the argument cannot be followed, empty when it can; applies it when it can.
std::string Apply(const std::string& arg, SetupSwitches& switches) {
  const std::optional<std::string> switch_name = SwitchName(arg);
  if (!switch_name) return "Unknown argument: " + arg + " (see /?)";
  const std::string& name = *switch_name;
  const size_t equals = arg.find('=');
  const bool has_value = equals != std::string::npos;
  std::string value = has_value ? Unquoted(std::string_view(arg).substr(equals + 1)) : std::string();
  // Both tables are searched, since a name may be in both.
  const Switch* known = nullptr;
  for (const Switch& s : kSwitches)
    if (s.name == name) known = &s;
  const WithoutEffect* idle = nullptr;
  for (const WithoutEffect& w : kWithoutEffect)
    if (w.name == name) idle = &w;
  if (!known && !idle) return "Unknown switch: " + arg + " (see /?)";
  // An idle match is tested first, because known may be null then. /SILENT= is refused too, as the
  // "=" alone counts as a value.
  if ((idle || known->takes == Takes::Nothing) && has_value)
    return "The switch /" + name + " takes no value: " + arg;
  if (idle) switches.without_effect.push_back("Switch /" + name + ": nothing to do; " + std::string(idle->why) + ".");
  if (!known) return {};
  // /DIR, /DIR= and /DIR="" all arrive here with an empty value.
  if (known->takes == Takes::Value && value.empty())
    return "The switch /" + name + " needs a value: /" + name + "=...";
  // Left by a backslash before the closing quote, which makes that quote part of the
  // value and the rest of the line with it.
  if (value.find('"') != std::string::npos)
    return text::Cat({"The value of /", name, " holds a quote: ", arg,
                      "\nA \"\\\" right before a closing quote makes the quote part of the value; "
                      "leave out the last \"\\\" of a folder, or double it (/DIR=\"C:\\Folder\\\\\")."});
  known->apply(switches, std::move(value));
  return {};
}

}  // namespace

SetupSwitches ParseSetupSwitches(const std::vector<std::string>& args) {
  SetupSwitches switches;
  // Apply runs in the if's initializer, so it is called even once a refusal is set; only the first
  // reason is kept. For "foo", "/SILENT", "bar" the refusal names foo and the mode is still
  // Silent.
  for (const std::string& arg : args)
    if (std::string why = Apply(arg, switches); !why.empty() && switches.refusal.empty())
      switches.refusal = std::move(why);
  return switches;
}

// The text is kept by hand apart from the tables, so a switch added there needs its line here as
// well.
const char* SetupSwitchesHelp() {
  return "Setup.exe [/SILENT | /VERYSILENT] [/DIR=folder] [/ITEMS=list] [/SETS=list]\n"
         "          [/LOG[=file]] [/FORCE] [/UNINSTALL] [/?]\n"
         "\n"
         "/SILENT      no pages: a small window shows the install and closes itself\n"
         "             (also /PASSIVE)\n"
         "/VERYSILENT  no window at all (also /S, /Q, /QN, /QUIET)\n"
         "/DIR=folder  the Morvane folder (default: the one registered for Morvane)\n"
         "/ITEMS=list  help, manual, templates, reports, preferences, separated by\n"
         "             commas, or all or none (default: every item the pack provides)\n"
         "/SETS=list   default, all (the default sets and the desk user's), users\n"
         "             (every user's personal sets), none, set names and paths of\n"
         "             preference files, separated by commas and combined\n"
         "             (default: the IDE's default sets)\n"
         "/LOG=file    where the log of the run goes, written as it goes (default:\n"
         "             %TEMP%\\<title> - <language>.log, which keeps earlier runs)\n"
         "/FORCE       install even while Morvane runs from the folder, into a folder\n"
         "             that does not look like Morvane's, or over a newer version\n"
         "/UNINSTALL   put back what the recorded install changed\n"
         "/SP- /SUPPRESSMSGBOXES /NORESTART /NOCANCEL /NOICONS are taken and do nothing.\n"
         "\n"
         "Exit codes (the same for /UNINSTALL): 0 done, 1 a copy or a save failed,\n"
         "2 bad switches, an unreadable pack or record, or a folder that is no Morvane\n"
         "folder, 3 cancelled by the user, 1618 try again later (Morvane runs from the\n"
         "folder, or another install or undo of it runs), 1638 a newer version is\n"
         "installed (/FORCE installs anyway).";
}
