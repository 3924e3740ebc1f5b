#include "cli/command.h"

#include <algorithm>

namespace cli {

bool WantsHelp(const Arguments& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

void RequireOk(const platform::Status& status) {
  if (!status.ok()) throw UsageError(status.message());
}

}  // namespace cli
