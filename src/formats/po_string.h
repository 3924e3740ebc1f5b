#pragma once
// The quoted strings of a PO file: a text between double quotes with C's backslash escapes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace po {

// The text as the parts of one PO keyword's value: one quoted part where it holds no line
// break before its end, else an empty part followed by one part per line (as gettext
// writes them), each ending with its "\n". Only \\, \" , \n and \t are escaped; other bytes
// stay as they are, as gettext's own tools leave them.
std::string QuotedParts(std::string_view text, std::string_view indent);

struct Unquoted {
  std::string text;
  std::string error;  // empty when the part read
};
// The text of one quoted part, which `part` begins with; after it only blanks may follow.
Unquoted Unquote(std::string_view part);

}  // namespace po
