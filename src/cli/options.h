#pragma once
// The options of a subcommand: flags that stand alone, and options that take the next
// argument as their value, in any order.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "cli/command.h"

namespace cli {

using Flag = std::pair<const char*, bool*>;
using ValueOption = std::pair<const char*, std::optional<std::string>*>;

// Sets what args name; throws UsageError for an unknown argument, pointing to
// 'langpack COMMAND --help', and for an option without its value.
void ParseOptions(const Arguments& args, const char* command, std::initializer_list<Flag> flags,
                  std::initializer_list<ValueOption> values);

}  // namespace cli
