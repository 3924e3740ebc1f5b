#pragma once
// The bytes that a language file's item fields are views of: the file's own text, and the
// few fields whose lines do not stand in that text joined by CR LF (other line breaks, a
// field that runs past the end), joined here once. Nothing here moves once it is made, so
// a view stays valid for as long as the store lives.

#include <deque>
#include <span>
#include <string>
#include <string_view>

class FieldTexts {
 public:
  // bytes: the file's text, unscrambled; a NUL byte ends the text.
  explicit FieldTexts(std::string bytes = {});
  FieldTexts(const FieldTexts&) = delete;
  FieldTexts& operator=(const FieldTexts&) = delete;

  std::string_view Text() const { return text_; }

  // The lines joined with CR LF, followed by one more CR LF when trailing_break is set.
  std::string_view Join(std::span<const std::string_view> lines, bool trailing_break);

 private:
  // Where the lines, and the break after them when asked for, already stand so in the text.
  bool JoinedInText(std::span<const std::string_view> lines, bool trailing_break) const;
  bool InText(std::string_view part) const;
  size_t Offset(std::string_view part) const { return static_cast<size_t>(part.data() - text_.data()); }

  std::string bytes_;
  std::string_view text_;
  std::deque<std::string> joined_;  // a deque never moves what it holds
};
