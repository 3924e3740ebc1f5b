#include "cli/command.h"

#include <algorithm>

namespace cli {

bool WantsHelp(const Arguments& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

std::string OneLine(std::string_view value) {
  std::string line;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\r' && value[i] != '\n') {
      line += value[i];
      continue;
    }
    line += "\\n";
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
  }
  return line;
}

void RequireOk(const platform::Status& status) {
  if (!status.ok()) throw UsageError(status.message());
}

}  // namespace cli
