#pragma once
// The kinds of INI lines, told apart by the first character as stored (no blanks skipped).

#include <optional>
#include <string_view>

#include "common/text.h"

namespace ini {

inline bool StartsWith(std::string_view line, char c) { return !line.empty() && line.front() == c; }

inline bool IsCommentLine(std::string_view line) { return StartsWith(line, ';'); }
// A header comes by as a pair whose key is the whole line.
inline bool IsHeaderLine(std::string_view line) { return StartsWith(line, '['); }
// After a key line it adds a line to that key's value; anywhere else it is passed over.
inline bool IsContinuationLine(std::string_view line) { return StartsWith(line, '='); }

// A line that begins a pair of its own: its key trimmed, its value's first line as stored.
struct KeyLine {
  std::string_view key;
  std::string_view value_head;
};

// A key line is any line that is not empty, a comment, a header or a continuation line
// and holds an "=" after its first character; every other line has no key.
inline std::optional<KeyLine> AsKeyLine(std::string_view line) {
  if (IsCommentLine(line) || IsHeaderLine(line)) return std::nullopt;
  const size_t equals = line.find('=');
  // No "=" (an empty line included), or "=" first: a continuation line.
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return KeyLine{text::TrimView(line.substr(0, equals)), line.substr(equals + 1)};
}

}  // namespace ini
