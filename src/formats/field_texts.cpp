/*
 * Keeps a file's text and answers joined lines as views. Where the lines already stand in text_
 * with CR LF between them, Join returns that stretch without copying; otherwise it builds the
 * string in joined_, which keeps it alive for the view.
 */
#include "formats/field_texts.h"

#include <functional>

#include "common/text.h"

FieldTexts::FieldTexts(std::string bytes) : bytes_(std::move(bytes)) {
  // Views the member, since the parameter has been moved from; with no NUL, find gives npos and
  // the view takes in everything.
  text_ = std::string_view(bytes_).substr(0, bytes_.find('\0'));
}

bool FieldTexts::InText(std::string_view part) const {
  // std::less orders pointers into different arrays too, where < would not.
  const std::less_equal<const char*> not_after;
  return not_after(text_.data(), part.data()) && not_after(part.data() + part.size(), text_.data() + text_.size());
}

bool FieldTexts::JoinedInText(std::span<const std::string_view> lines, bool trailing_break) const {
  const auto break_at = [this](size_t offset) { return text_.substr(offset, text::CRLF.size()) == text::CRLF; };
  for (size_t i = 0; i < lines.size(); ++i) {
    // Offset means something only for a part inside the text, so this test comes first.
    if (!InText(lines[i])) return false;
    const size_t end = Offset(lines[i]) + lines[i].size();
    const bool last = i + 1 == lines.size();
    // A line "ab" at offset 0 ends at 2, so the next one must start at 4.
    if (!last && !(break_at(end) && InText(lines[i + 1]) && Offset(lines[i + 1]) == end + text::CRLF.size()))
      return false;
    if (last && trailing_break && !break_at(end)) return false;
  }
  return true;
}

std::string_view FieldTexts::Join(std::span<const std::string_view> lines, bool trailing_break) {
  if (lines.empty()) return {};
  if (lines.size() == 1 && !trailing_break) return lines.front();
  if (JoinedInText(lines, trailing_break)) {
    const size_t begin = Offset(lines.front());
    const size_t end = Offset(lines.back()) + lines.back().size() + (trailing_break ? text::CRLF.size() : 0);
    return text_.substr(begin, end - begin);
  }
  std::string& joined = joined_.emplace_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += text::CRLF;
    joined += lines[i];
  }
  if (trailing_break) joined += text::CRLF;
  return joined;
}
