// langpack check: reads a pack as the install would and names everything a pack author
// should fix before shipping it.
#include "cli/check_command.h"

#include <ostream>
#include <string>

#include "install/pack_check.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack check [--pack DIR]\n"
    "\n"
    "Reads the pack in DIR (default: the folder of langpack) as the install would:\n"
    "setup.ini, the data folder, the language file, every item's files and folders\n"
    "(with the number of files a folder copies) and every pack preference file. Lines\n"
    "the install would refuse or that look like mistakes are findings, printed after\n"
    "\"problem: \", one per line.\n"
    "\n"
    "Exit status: 0 without findings, 1 with findings, 2 when the pack cannot be read\n"
    "(no setup.ini or no language file).\n";

}  // namespace

int RunCheck(const Arguments& args, Streams& io, platform::Platform& fs, std::string_view program_dir) {
  std::string pack_dir(program_dir);
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--pack") throw UsageError("unknown argument '" + args[i] + "' (see 'langpack check --help')");
    if (i + 1 == args.size()) throw UsageError("--pack needs a value");
    pack_dir = platform::ToCorePath(args[++i]);
  }
  const std::vector<PackNote> notes = Required(CheckPack(pack_dir, fs));
  int problems = 0;
  for (const PackNote& note : notes) {
    io.out << (note.problem ? "problem: " : "") << note.text << '\n';
    problems += note.problem;
  }
  if (problems == 0)
    io.out << "No problems found.\n";
  else
    io.out << problems << (problems == 1 ? " problem" : " problems") << " found.\n";
  return problems == 0 ? kExitOk : kExitFailed;
}

namespace {

int Run(const Arguments& args, Streams& io) {
  return RunCheck(args, io, platform::SystemPlatform(), platform::ProgramDir());
}

}  // namespace

const Command kCheckCommand = {"check", "check a language pack before shipping it", kHelp, Run};

}  // namespace cli
