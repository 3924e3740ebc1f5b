#pragma once
// Which lines of an INI list belong to a section. Section names ignore the letter case of
// a-z only, and a header may carry blanks after its "]"; none of it allocates, so a scan
// over a large preference set costs no copies.

#include <string_view>

#include "formats/ini_line_kinds.h"

namespace ini {

// True for a line that begins with "[" and, trimmed, is "[" + section + "]" up to the
// case of the letters a-z. The section name itself is taken as passed, not trimmed.
bool IsSectionHeader(std::string_view line, std::string_view section);

// Follows the lines of a list in order and tells which of them a section's extract holds:
// every line of every occurrence of the section, its later header lines included, but
// not its first header line.
class SectionFilter {
 public:
  explicit SectionFilter(std::string_view section) : section_(section) {}
  // Call once per line, in order. Inline: section reads run it for every line.
  bool Admits(std::string_view line) {
    if (IsHeaderLine(line)) inside_ = IsSectionHeader(line, section_);
    if (!inside_) return false;
    if (!entered_) {
      entered_ = true;  // the first header opens the extract but is not part of it
      return false;
    }
    return true;
  }
  // The first header of the section has gone by.
  bool Entered() const { return entered_; }

 private:
  std::string_view section_;
  bool inside_ = false;
  bool entered_ = false;
};

}  // namespace ini
