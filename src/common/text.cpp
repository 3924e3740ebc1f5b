#include "common/text.h"

#include <limits>

namespace text {

std::string Cat(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

// Where char is signed, bytes from 0x80 on would be negative without the cast and pass for blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  // In a text of blanks only, b has reached e, which gives an empty view.
  return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperChar(c);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerChar(c);
  return r;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

std::vector<std::string_view> SplitLineViews(std::string_view s) {
  std::vector<std::string_view> lines;
  ForEachLine(s, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string> SplitLines(std::string_view s) {
  std::vector<std::string> lines;
  ForEachLine(s, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string r;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The break goes before each line but the first, so none follows the last.
    if (i) r += CRLF;
    r += lines[i];
  }
  return r;
}

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // In base 10 the letter values 10 to 15 are turned away here, so "1a" is no number.
  return v < base ? v : -1;
}

}  // namespace

std::optional<int32_t> StrToInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16, ++i;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    base = 16, ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16, i += 2;
  }
  // No digits are left: the text was empty, blank, or only a sign or prefix such as "-" or "0x".
  if (i == s.size()) return std::nullopt;
  uint64_t value = 0;
  // Hexadecimal covers the full 32 bits (two's complement); decimal the signed range.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  for (; i < s.size(); ++i) {
    const int d = DigitValue(s[i], base);
    if (d < 0) return std::nullopt;
    // The value was within the limit before this step, so 64 bits hold the product and the check
    // below sees the true result.
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (value > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  // Negating as unsigned is defined for every value: "-2147483648" has the bits 0x80000000, which
  // stay the same, while negating that as int32_t would overflow.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

std::optional<bool> StrToBool(std::string_view s) {
  if (auto n = StrToInt(s)) return *n != 0;
  if (EqualsIgnoreCase(s, "true")) return true;
  if (EqualsIgnoreCase(s, "false")) return false;
  return std::nullopt;
}

std::string HexDigits(uint64_t value, size_t min_digits) {
  std::string digits;
  for (; value || digits.size() < min_digits; value >>= 4) digits.insert(digits.begin(), "0123456789abcdef"[value & 15]);
  return digits;
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty `from` would be found at 0 and insert `to` there; taken as not found, it leaves the
  // text unchanged.
  const size_t at = from.empty() ? std::string_view::npos : s.find(from);
  if (at == std::string_view::npos) return std::string(s);
  std::string r;
  // The match lies within s, so the subtraction cannot wrap below zero.
  r.reserve(s.size() - from.size() + to.size());
  r.append(s.substr(0, at)).append(to).append(s.substr(at + from.size()));
  return r;
}

}  // namespace text
