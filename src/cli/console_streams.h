#pragma once
// The standard streams as langpack's commands get them. A stream that reaches a terminal
// writes through the platform's terminal buffer, which takes UTF-8, and says so to the
// commands (Streams::out_is_terminal, err_is_terminal), which then write UTF-8 to it.

#include <iostream>
#include <memory>
#include <streambuf>

#include "cli/command.h"

namespace cli {

class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  Streams& io() { return io_; }

 private:
  std::unique_ptr<std::streambuf> out_terminal_, err_terminal_;  // none where not a terminal
  std::ostream out_, err_;
  Streams io_;
};

}  // namespace cli
