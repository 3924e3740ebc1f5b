#pragma once
// Text helpers with the exact semantics of the run-time routines the installer was
// written against: 8-bit ANSI texts, ASCII-only case mapping, trimming of codes 0..32.

#include <cstdint>
#include <cstring>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace text {

inline constexpr std::string_view CRLF = "\r\n";

bool IsBlank(char c);  // codes 0 to 32
// The parts one after another, in one allocation: a message of many parts built with "+"
// makes a string for each step, and the code for each at every place that builds one.
std::string Cat(std::initializer_list<std::string_view> parts);

std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);

char UpperChar(char c);
char LowerChar(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Where a line ends: CR or LF.
constexpr bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The lines of a text, handed out one at a time as views into it: split at CR LF, a lone
// CR or a lone LF, a break at the very end adding no empty line. Pulled line by line, so
// that a loader can keep a window of lines instead of a list of all of them.
//
// Inline: the loads split every line of their file here, and on lines of ordinary length a
// call per line costs more than the scan itself.
class LineSource {
 public:
  explicit LineSource(std::string_view text) : text_(text) {}

  // The next line, or false at the end of the text.
  bool Next(std::string_view& line) {
    if (AtEnd()) return false;
    const size_t end = FindBreak(position_);
    line = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++position_;
    return true;
  }
  bool AtEnd() const { return position_ >= text_.size(); }

 private:
  static constexpr uint64_t kEveryByte = 0x0101010101010101u;
  static constexpr uint64_t kHighBits = 0x8080808080808080u;

  // Whether any byte of the word equals the byte that `pattern` repeats.
  static constexpr bool HasByte(uint64_t word, uint64_t pattern) {
    const uint64_t x = word ^ pattern;
    return ((x - kEveryByte) & ~x & kHighBits) != 0;
  }

  // The first CR or LF at or after `from`, or the size. Eight bytes are tested at once, so
  // the scan stays fast over lines of ordinary length; the byte loop then finds the exact
  // place, which keeps the result independent of the byte order of the machine.
  size_t FindBreak(size_t from) const {
    while (text_.size() - from >= sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, text_.data() + from, sizeof word);
      if (HasByte(word, kEveryByte * '\r') || HasByte(word, kEveryByte * '\n')) break;
      from += sizeof word;
    }
    while (from < text_.size() && !IsBreak(text_[from])) ++from;
    return from;
  }

  std::string_view text_;
  size_t position_ = 0;
};

// Calls f(line) for each line, split as LineSource splits, without allocating.
template <class F>
void ForEachLine(std::string_view s, F&& f) {
  LineSource lines(s);
  for (std::string_view line; lines.Next(line);) f(line);
}
// The number of lines LineSource hands out for s, counted without splitting: one for each
// break (CR LF being one) but the last byte, and one for the last byte, which either ends
// the last line or belongs to it. A loader reserves exactly its lines with it; a loop of
// plain byte compares, which the compiler turns into wide ones.
inline size_t CountLines(std::string_view s) {
  if (s.empty()) return 0;
  size_t lines = 1;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const auto is = [](bool b) { return static_cast<size_t>(b); };
    lines += is(s[i] == '\n') + is(s[i] == '\r') * is(s[i + 1] != '\n');
  }
  return lines;
}
// The lines, split as LineSource splits, as views into s or as copies.
std::vector<std::string_view> SplitLineViews(std::string_view s);
std::vector<std::string> SplitLines(std::string_view s);
std::string JoinLines(const std::vector<std::string>& lines);  // CR LF between lines

// Decimal, or hexadecimal after "$", "x" or "0x"; leading blanks and a sign allowed.
std::optional<int32_t> StrToInt(std::string_view s);
// A number (true when not 0), or "True"/"False" in any letter case.
std::optional<bool> StrToBool(std::string_view s);

// The number in lower-case hexadecimal, zeros in front up to min_digits, as printf's "%0*llx".
std::string HexDigits(uint64_t value, size_t min_digits);

// Replaces the first occurrence only.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to);

}  // namespace text
