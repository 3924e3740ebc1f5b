/*
 * Picks a terminal buffer or the standard stream's own for each output and hands commands streams
 * built on it.
 */
#include "cli/console_streams.h"

#include "platform/terminal.h"

namespace cli {

namespace {

std::unique_ptr<std::streambuf> TerminalBufferIfAny(platform::StandardStream stream) {
  return platform::IsTerminal(stream) ? platform::TerminalBuffer(stream) : nullptr;
}

}  // namespace

// Members initialize in declaration order: the buffers first, then the streams using them, then
// io_ referring to those.
ConsoleStreams::ConsoleStreams()
    : out_terminal_(TerminalBufferIfAny(platform::StandardStream::Output)),
      err_terminal_(TerminalBufferIfAny(platform::StandardStream::Error)),
      out_(out_terminal_ ? out_terminal_.get() : std::cout.rdbuf()),
      err_(err_terminal_ ? err_terminal_.get() : std::cerr.rdbuf()),
      io_{std::cin, out_, err_, out_terminal_ != nullptr, err_terminal_ != nullptr} {}

ConsoleStreams::~ConsoleStreams() {
  // An ostream's destructor does not flush.
  out_.flush();
  err_.flush();
}

}  // namespace cli
