// langpack: the console companion of Setup.exe, for pack authors and unattended installs.

#include <algorithm>
#include <ostream>
#include <string_view>

#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/console_streams.h"
#include "cli/ini_command.h"
#include "cli/install_command.h"
#include "cli/language_commands.h"
#include "cli/shown_text.h"
#include "cli/text_options.h"
#include "cli/uninstall_command.h"
#include "common/version.h"
#include "install/session/exit_code.h"
#include "platform/command_line.h"
#include "platform/exit_status.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace cli {

namespace {

// Starts the program, finds the subcommand named by the first argument and hands it the rest. main
// prepares the streams and reads the arguments, Run chooses from this table, and the command's
// result becomes the process's exit status. The table's order is also the order in which
// PrintUsage lists the commands.
const Command* const kCommands[] = {
    &kIniCommand,
    &kScrambleCommand,
    &kUnscrambleCommand,
    &kShowCommand,
    &kLookupCommand,
    &kPoCommand,
    &kInstallCommand,
    &kUninstallCommand,
    &kCheckCommand,
};

void PrintUsage(std::ostream& out) {
  out << "usage: langpack COMMAND [ARGS...]\n\ncommands:\n";
  for (const Command* c : kCommands) {
    // "install" has 7 characters, so it gets 12 - 7 = 5 blanks; a name of 12 would get 13 - 12 =
    // 1.
    const std::string_view name = c->name;
    // A name longer than the column still gets a blank before its summary.
    out << "  " << name << std::string(std::max<size_t>(12, name.size() + 1) - name.size(), ' ') << c->summary << "\n";
  }
  out << "\n" << kTextOptionsHelp << "\n'langpack COMMAND --help' describes a command; 'langpack --version' prints the version.\n";
}

int Run(const Arguments& all, Streams& io) {
  if (all.empty() || all[0] == "--help" || all[0] == "-h") {
    // Help that was asked for is output and succeeds; a bare call is a usage error.
    PrintUsage(all.empty() ? io.err : io.out);
    return all.empty() ? kExitUsage : kExitOk;
  }
  if (all[0] == "--version") {
    io.out << "langpack " << kProductVersion << "\n";
    return kExitOk;
  }
  // Only the first argument can name the command, so --codepage placed before it ends as an
  // unknown command.
  for (const Command* c : kCommands)
    if (all[0] == c->name) return RunCommand(*c, Arguments(all.begin() + 1, all.end()), io);
  io.err << "langpack: unknown command '" << ShownText::Err(io).Line(all[0], TextSource::System)
         << "' (see 'langpack --help')\n";
  return kExitUsage;
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
  // Set before anything is written, so that line breaks and converted bytes go out unchanged.
  platform::UseBinaryStandardStreams();
  // Made before the arguments are read, because a failure to read them is reported through it.
  cli::ConsoleStreams console;
  const platform::ProgramArguments args = platform::ReadProgramArguments(argc, argv);
  if (!args.status.ok()) {
    console.io().err << "langpack: " << platform::SystemTextToUtf8(args.status.message()) << "\n";
    return kExitUsage;
  }
  return platform::ProcessExitStatus(cli::Run(args.values, console.io()));
}
