/*
 * Decides by views alone whether a line is the header of a given section.
 */
#include "formats/ini_section_match.h"

#include "common/text.h"

namespace ini {

bool IsSectionHeader(std::string_view line, std::string_view section) {
  if (!IsHeaderLine(line)) return false;
  const std::string_view trimmed = text::TrimView(line);
  // For "ab" only a trimmed size of 4 passes.
  return trimmed.size() == section.size() + 2 && trimmed.back() == ']' &&
         text::EqualsIgnoreCase(trimmed.substr(1, section.size()), section);
}

}  // namespace ini
