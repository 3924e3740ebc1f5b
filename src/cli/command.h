#pragma once
// The subcommands of langpack share one shape: arguments in, an exit code out
// (0 success, 1 the job ran and something failed, 2 bad usage or unreadable input).

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "install/exit_code.h"
#include "platform/platform.h"

namespace cli {

// Bad usage or input that cannot be read: main prints the message on one line and exits 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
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

// The core reports failures as values; for a command, a pack, file or folder that cannot be
// read is bad input. Throws UsageError with the failure's message, which names the file and
// the reason.
void RequireOk(const platform::Status& status);
template <class T>
T Required(platform::Result<T> result) {
  RequireOk(result.status());
  return std::move(result).value();
}

}  // namespace cli
