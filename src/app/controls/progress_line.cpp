/*
 * Tells a line that is one absolute path from other text, and shortens only the former, measuring
 * through the caller's width function.
 */
#include "app/controls/progress_line.h"

namespace wizard {

bool IsWholePath(std::string_view line) {
  const bool drive = line.size() >= 3 && line[1] == ':' && line[2] == '\\';
  const bool share = line.starts_with("\\\\");
  if (!drive && !share) return false;
  // For a drive the search starts past its own colon: "C:\a" passes, "C:\a: failed" does not.
  return line.find_first_of(":\"", drive ? 2 : 0) == std::string_view::npos;
}

std::string ShownLine(std::string_view line, int max_width, const paths::TextWidthFn& text_width) {
  return IsWholePath(line) ? paths::MinimizeName(line, max_width, text_width) : std::string(line);
}

int NarrowestWidth(std::string_view line, const paths::TextWidthFn& text_width) {
  return text_width(ShownLine(line, 0, text_width));
}

}  // namespace wizard
