#pragma once
// Runs langpack subcommands against string streams and a fresh folder, as the command tests do.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/command.h"
#include "support/temp_dir.h"

class CommandFixture : public ::testing::Test {
 protected:
  // A command run as langpack runs it, and a line its output holds.
  struct PrintedLine {
    const cli::Command& command;
    cli::Arguments args;
    bool terminal;
    std::string printed;
  };

  int Run(const cli::Command& command, const cli::Arguments& args, const std::string& input = "") {
    in_.clear();
    in_.str(input);
    out_.str("");
    cli::Streams io{in_, out_, err_};
    return command.run(args, io);
  }

  // As "langpack NAME ARGS" runs it: with the text options, and a usage error on the error
  // stream; `terminal` stands for both streams reaching one.
  int RunAsLangpack(const cli::Command& command, const cli::Arguments& args, bool terminal = false) {
    out_.str("");
    err_.str("");
    cli::Streams io{in_, out_, err_, terminal, terminal};
    return cli::RunCommand(command, args, io);
  }

  // A bad call ends with a UsageError, which langpack prints on one line and exits 2 for.
  std::string UsageErrorOf(const cli::Command& command, const cli::Arguments& args) {
    try {
      Run(command, args);
    } catch (const cli::UsageError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no usage error";
    return "";
  }

  // The file's path as a user types it.
  std::string File(const char* name) const { return (dir_.native() / name).string(); }
  std::string Output() const { return out_.str(); }
  std::string Errors() const { return err_.str(); }

  testing_support::TempDir dir_;
  std::istringstream in_;
  std::ostringstream out_, err_;
};
