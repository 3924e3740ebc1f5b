#pragma once
// Where a byte lies in a text, as an author finds it in an editor.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text.h"

struct TextPosition {
  size_t line = 1;    // lines break as text::LineSource breaks them
  size_t column = 1;  // in characters

  std::string Text() const { return "line " + std::to_string(line) + ", column " + std::to_string(column); }
};

// The position of `offset` in `text`, whose characters are as long as `length_at(at)` says
// for the byte where each starts.
template <class LengthAt>
TextPosition PositionOf(std::string_view text, size_t offset, LengthAt length_at) {
  TextPosition position;
  for (size_t at = 0; at < offset && at < text.size();) {
    if (text::IsBreak(text[at])) {
      ++position.line;
      position.column = 1;
      at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    } else {
      ++position.column;
      at += length_at(at);
    }
  }
  return position;
}
