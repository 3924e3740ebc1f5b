/*
 * Walks the arguments once, matching exact names against the flags and then the value options, and
 * writes through the caller's pointers as it goes. When an option is repeated, its last value
 * stands.
 */
#include "cli/options.h"

#include <algorithm>

namespace cli {

void ParseOptions(const Arguments& args, const char* command, std::initializer_list<Flag> flags,
                  std::initializer_list<ValueOption> values) {
  const auto named = [](const std::string& arg) { return [&arg](const auto& option) { return arg == option.first; }; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (const auto flag = std::find_if(flags.begin(), flags.end(), named(arg)); flag != flags.end()) {
      *flag->second = true;
      continue;
    }
    const auto value = std::find_if(values.begin(), values.end(), named(arg));
    if (value == values.end())
      throw UsageError("unknown argument '" + arg + "' (see 'langpack " + command + " --help')");
    // The next argument is taken whatever it looks like: "--log --force" logs to a file named
    // "--force".
    if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
    *value->second = args[++i];
  }
}

}  // namespace cli
