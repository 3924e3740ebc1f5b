#pragma once
// Text helpers with the exact semantics of the run-time routines the installer was
// written against: 8-bit ANSI texts, ASCII-only case mapping, trimming of codes 0..32.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

inline constexpr std::string_view CRLF = "\r\n";

bool IsBlank(char c);  // codes 0 to 32
std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);

char UpperChar(char c);
char LowerChar(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Splits at CR LF, a lone CR or a lone LF; a break at the very end adds no line.
std::vector<std::string_view> SplitLineViews(std::string_view s);
std::vector<std::string> SplitLines(std::string_view s);
// Calls f(line) for each line, with the same rules as SplitLineViews, without allocating.
template <class F>
void ForEachLine(std::string_view s, F&& f) {
  size_t start = 0;
  const size_t n = s.size();
  while (start < n) {
    size_t i = start;
    while (i < n && s[i] != '\r' && s[i] != '\n') ++i;
    f(s.substr(start, i - start));
    if (i < n && s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
}
std::string JoinLines(const std::vector<std::string>& lines);  // CR LF between lines

// Decimal, or hexadecimal after "$", "x" or "0x"; leading blanks and a sign allowed.
std::optional<int32_t> StrToInt(std::string_view s);
// A number (true when not 0), or "True"/"False" in any letter case.
std::optional<bool> StrToBool(std::string_view s);

// Replaces the first occurrence only.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to);

}  // namespace text
