// langpack ini: reads and writes single values of INI files the way Setup.exe does, so
// a script sees what the installer would read and leaves every other line alone.
#include "cli/ini_command.h"

#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "cli/shown_text.h"
#include "formats/ini_string_list.h"
#include "platform/platform.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack ini get FILE [--section SECTION] [--default DEFAULT] KEY\n"
    "       langpack ini set FILE SECTION KEY VALUE\n"
    "\n"
    "get  prints the value of the first KEY in SECTION (in the whole file without\n"
    "     --section), or DEFAULT (empty unless given) when there is none. A value of\n"
    "     several lines prints with CR LF between its lines, any other control\n"
    "     character as \\xHH.\n"
    "set  replaces KEY in SECTION, or adds it below the section's header; a missing\n"
    "     section is appended, a missing FILE is created, every other line stays.\n"
    "     VALUE - reads the value from standard input, without its final line break.\n"
    "     A value of several lines is written as continuation lines (\"=\" first).\n"
    "     An empty KEY makes VALUE the section's whole body.\n";

// An empty section stands for the whole file, so --section with an empty value reads the same as
// no --section.
struct GetRequest {
  std::string file;
  std::string key;
  std::string section;
  std::string default_text;
};

GetRequest ParseGet(const Arguments& args) {
  GetRequest request;
  std::vector<std::string> positional;
  // Starts at 1 because args[0] is the action. In "get --section S a.ini K", S is consumed with
  // its option, which leaves a.ini and K as the two positionals.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--section" || arg == "--default") {
      if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
      (arg == "--section" ? request.section : request.default_text) = args[++i];
    } else if (arg.starts_with("--")) {
      // A FILE or KEY beginning with "--" ends here too, while one with a single dash counts as
      // positional.
      throw UsageError("unknown option '" + arg + "'");
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) throw UsageError("get takes FILE and KEY (see 'langpack ini --help')");
  request.file = positional[0];
  request.key = positional[1];
  return request;
}

// Looks at the name itself without following a link, so a dangling link counts as present. An
// error such as denied access also gives a type other than not_found, and Set then tries to load
// the file rather than start from an empty list.
bool IsMissing(const std::string& native_path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(native_path, ignored).type() == std::filesystem::file_type::not_found;
}

void Load(TINIStringList& list, const std::string& native_path, Streams& io) {
  RequireOk(list.LoadFromFile(io.paths.Core(native_path)));
}

void Save(const TINIStringList& list, const std::string& native_path, Streams& io) {
  RequireOk(list.SaveToFile(io.paths.Core(native_path)));
}

std::string ReadStandardInput(std::istream& in) {
  std::string value{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The line break that ends the last line of the input is not part of the value.
  if (value.ends_with("\r\n"))
    value.resize(value.size() - 2);
  else if (value.ends_with('\n') || value.ends_with('\r'))
    value.pop_back();
  return value;
}

int Get(const Arguments& args, Streams& io) {
  const GetRequest request = ParseGet(args);
  TINIStringList list;
  // A failed load throws UsageError, so DEFAULT never hides a file that could not be read.
  Load(list, request.file, io);
  io.out << ShownText::Out(io).Pack(list.ReadSectionValue(request.section, request.key, request.default_text),
                                    display::LineBreaks::KeptCrLf)
         << '\n';
  return kExitOk;
}

int Set(const Arguments& args, Streams& io) {
  // The count includes "set" itself. Set looks for no options of its own, so a VALUE starting with
  // "--" reaches WriteValue as it stands.
  if (args.size() != 5) throw UsageError("set takes FILE SECTION KEY VALUE (see 'langpack ini --help')");
  const std::string& file = args[1];
  const std::string value = args[4] == "-" ? ReadStandardInput(io.in) : args[4];
  TINIStringList list;
  // A file that is present but fails to load throws here, before Save could replace it with a list
  // holding just the new value.
  if (!IsMissing(file)) Load(list, file, io);
  list.WriteValue(args[2], args[3], value);
  Save(list, file, io);
  return kExitOk;
}

// Bad usage leaves as an exception, which RunCommand turns into one line on the error stream and
// exit code 2.
int RunIni(const Arguments& args, Streams& io) {
  if (args.empty()) throw UsageError("missing get or set (see 'langpack ini --help')");
  if (args[0] == "get") return Get(args, io);
  if (args[0] == "set") return Set(args, io);
  throw UsageError("unknown action '" + args[0] + "' (see 'langpack ini --help')");
}

}  // namespace

const Command kIniCommand = {"ini", "read and write INI files, keeping every line", kHelp, RunIni};

}  // namespace cli
