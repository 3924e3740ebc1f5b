#pragma once
// How messages, logs and console lines show a path, a name or a value.

#include <string>
#include <string_view>

namespace display {

// The text between double quotes.
std::string Quoted(std::string_view text);

// Keeps a value on its line: each line break (CR LF, CR or LF) shows as "\n".
std::string OneLine(std::string_view value);

}  // namespace display
