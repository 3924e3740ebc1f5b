/*
 * Groups the lines of a LineScan into key/value pairs. NextKey stops at a key line or a header;
 * TakeValue, or the next NextKey, then reads the continuation lines and steps back from the line
 * that ends them.
 */
#include "formats/ini_grammar.h"

namespace ini {

bool IsSectionHeader(std::string_view line, std::string_view section) {
  if (!IsHeaderLine(line)) return false;
  const std::string_view trimmed = text::TrimView(line);
  // The size is compared first, so back() and substr never meet a text too short for them.
  return trimmed.size() == section.size() + 2 && trimmed.back() == ']' &&
         text::EqualsIgnoreCase(trimmed.substr(1, section.size()), section);
}

LineScan LineScan::OfSection(const LineStore& lines, std::string_view section) {
  LineScan scan(lines, 0);
  scan.section_.emplace(section);
  return scan;
}

bool PairReader::NextKey(std::string_view& key) {
  // This also clears continuation_due_; otherwise TakeValue on a following header would read lines
  // as its value.
  PassValue();
  key = {};
  value_head_ = {};
  while (scan_.More()) {
    const std::string_view line = scan_.NextLine();
    entry_index_ = scan_.Position() - 1;
    if (line.empty()) continue;  // nothing left
    if (IsHeaderLine(line)) {
      key = line;
      return true;
    }
    // No "=", or "=" first: a continuation line with no key line before it.
    const auto key_line = AsKeyLine(line);
    if (!key_line) continue;
    key = key_line->key;
    value_head_ = key_line->value_head;
    continuation_due_ = true;
    return true;
  }
  return false;
}

std::string PairReader::TakeValue() {
  std::string value(value_head_);
  ReadContinuation(&value);
  return value;
}

void PairReader::ReadContinuation(std::string* value) {
  if (!continuation_due_) return;
  continuation_due_ = false;
  while (scan_.More()) {
    const std::string_view line = scan_.NextLine();
    if (line.empty()) continue;  // nothing left
    if (!IsContinuationLine(line)) {
      scan_.StepBack();  // the next pair begins here
      return;
    }
    // "a=1" followed by "=2" gives "1", CR LF, "2".
    if (value) value->append(text::CRLF).append(line.substr(1));
  }
}

}  // namespace ini
