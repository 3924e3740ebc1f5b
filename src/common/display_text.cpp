#include "common/display_text.h"

namespace display {

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return ((quoted += '"') += text) += '"';
}

std::string OneLine(std::string_view value) {
  std::string line;
  line.reserve(value.size());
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

}  // namespace display
