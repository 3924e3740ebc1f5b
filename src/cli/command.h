#pragma once
// The subcommands of langpack share one shape: arguments in, an exit code out
// (0 success, 1 the job ran and something failed, 2 bad usage or unreadable input).

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/code_page.h"
#include "install/session/exit_code.h"
#include "platform/platform.h"

namespace cli {

// Bad usage or input that cannot be read: main prints the message on one line and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a pack's text is read and shown: every command takes --codepage N and --encoding E.
struct TextOptions {
  int code_page = code_page::kDefault;  // the pack's
  bool utf8 = false;                    // files and pipes get UTF-8 too, not the stored bytes
};

// The core paths a command hands to the core, so that its output can find them in the
// core's lines and show them in the system's form (see shown_text.h).
class KnownPaths {
 public:
  // Knows the system's root, and so every absolute path.
  KnownPaths();
  // The core form of a path the user typed, kept.
  std::string Core(std::string_view native_path);
  void Add(std::string core_path);
  const std::vector<std::string>& roots() const { return roots_; }

 private:
  std::vector<std::string> roots_;
};

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // Whether out and err reach a terminal: found at langpack's edge, set by tests.
  bool out_is_terminal = false;
  bool err_is_terminal = false;
  TextOptions text = {};
  KnownPaths paths = {};
};

using Arguments = std::vector<std::string>;

struct Command {
  const char* name;
  const char* summary;
  const char* help;  // shown for "langpack NAME --help"
  int (*run)(const Arguments& args, Streams& io);
};

// True when args asks for help; commands call it before parsing.
bool WantsHelp(const Arguments& args);

// Runs a command as "langpack NAME ARGS" does: its help, or the command with the text
// options taken out of its arguments; a usage error goes to the error stream, on one line
// with the paths it names in the system's form, and exits 2.
int RunCommand(const Command& command, const Arguments& args, Streams& io);

// The core reports failures as values; for a command, a pack, file or folder that cannot be
// read is bad input. Throws UsageError with the failure's message, which names the file and
// the reason.
void RequireOk(const core::Status& status);
template <class T>
T Required(core::Result<T> result) {
  RequireOk(result.status());
  return std::move(result).value();
}

}  // namespace cli
