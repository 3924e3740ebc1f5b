#include "formats/ini_line_scan.h"

namespace ini {

LineScan LineScan::OfSection(const std::vector<std::string>& lines, std::string_view section) {
  LineScan scan(lines, 0);
  scan.section_.emplace(section);
  return scan;
}

std::string_view LineScan::NextLine() {
  while (next_ < Count()) {
    const std::string& line = (*lines_)[static_cast<size_t>(next_++)];
    if (section_ && !section_->Admits(line)) continue;
    if (line.empty() || IsCommentLine(line)) continue;
    last_ = next_ - 1;
    return line;
  }
  return {};
}

}  // namespace ini
