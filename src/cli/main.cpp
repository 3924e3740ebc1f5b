// langpack: the console companion of Setup.exe, for pack authors and unattended installs.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/ini_command.h"
#include "cli/install_command.h"
#include "cli/language_commands.h"
#include "platform/platform.h"

namespace cli {

namespace {

const Command* const kCommands[] = {
    &kIniCommand,
    &kScrambleCommand,
    &kUnscrambleCommand,
    &kShowCommand,
    &kLookupCommand,
    &kInstallCommand,
    &kCheckCommand,
};

void PrintUsage(std::ostream& out) {
  out << "usage: langpack COMMAND [ARGS...]\n\ncommands:\n";
  for (const Command* c : kCommands) {
    const std::string_view name = c->name;
    // A name longer than the column still gets a blank before its summary.
    out << "  " << name << std::string(std::max<size_t>(12, name.size() + 1) - name.size(), ' ') << c->summary << "\n";
  }
  out << "\n'langpack COMMAND --help' describes a command.\n";
}

int Run(const Arguments& all, Streams& io) {
  if (all.empty() || all[0] == "--help" || all[0] == "-h") {
    PrintUsage(all.empty() ? io.err : io.out);
    return all.empty() ? kExitUsage : kExitOk;
  }
  for (const Command* c : kCommands) {
    if (all[0] != c->name) continue;
    const Arguments args(all.begin() + 1, all.end());
    if (WantsHelp(args)) {
      io.out << c->help;
      return kExitOk;
    }
    try {
      return c->run(args, io);
    } catch (const UsageError& e) {
      io.err << "langpack " << c->name << ": " << e.what() << "\n";
      return kExitUsage;
    }
  }
  io.err << "langpack: unknown command '" << all[0] << "' (see 'langpack --help')\n";
  return kExitUsage;
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
  platform::UseBinaryStandardStreams();
  cli::Streams io{std::cin, std::cout, std::cerr};
  const cli::Arguments args(argv + 1, argv + argc);
  const int code = cli::Run(args, io);
  std::cout.flush();
  return code;
}
