#pragma once
// The kinds of INI lines, told apart by the first character as stored (no blanks skipped).

#include <string_view>

namespace ini {

inline bool StartsWith(std::string_view line, char c) { return !line.empty() && line.front() == c; }

inline bool IsCommentLine(std::string_view line) { return StartsWith(line, ';'); }
// A header comes by as a pair whose key is the whole line.
inline bool IsHeaderLine(std::string_view line) { return StartsWith(line, '['); }
// After a key line it adds a line to that key's value; anywhere else it is passed over.
inline bool IsContinuationLine(std::string_view line) { return StartsWith(line, '='); }

}  // namespace ini
