#pragma once
// The lines the pair reader walks: either every line of a list from a starting index, or
// only the lines of one section's extract, picked out of the list as the walk goes (so a
// read within a section needs no copy of it).

#include <optional>
#include <string_view>

#include "formats/ini_line_store.h"
#include "formats/ini_section_match.h"

namespace ini {

class LineScan {
 public:
  // Every line from index `from` on.
  LineScan(const LineStore& lines, int from) : lines_(&lines), next_(from) {}
  // The lines that ExtractSection(section, false) would copy, in order.
  static LineScan OfSection(const LineStore& lines, std::string_view section);

  // Lines may be left; a section scan can still find none of them in its section.
  bool More() const { return next_ < Count(); }
  // The next line that is neither empty nor a comment (";" first); the empty text when
  // none is left. Inline: every search runs it once per line.
  std::string_view NextLine() {
    while (next_ < Count()) {
      const std::string_view line = (*lines_)[next_++];
      if (section_ && !section_->Admits(line)) continue;
      if (line.empty() || IsCommentLine(line)) continue;
      last_ = next_ - 1;
      return line;
    }
    return {};
  }
  // Makes the line NextLine returned last the next one again.
  void StepBack() { next_ = last_; }
  // The index in the list of the line after the one NextLine examined last.
  int Position() const { return next_; }

 private:
  int Count() const { return lines_->Count(); }

  const LineStore* lines_;
  int next_;
  int last_ = 0;
  std::optional<SectionFilter> section_;
};

}  // namespace ini
