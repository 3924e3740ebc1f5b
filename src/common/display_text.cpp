#include "common/display_text.h"

namespace display {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendHex(std::string& shown, const char* prefix, unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  ((shown += prefix) += kDigits[c >> 4]) += kDigits[c & 0xF];
}

// The length of the line break at `at`, if one starts there (CR LF counts as one).
size_t BreakLength(std::string_view text, size_t at) {
  if (text[at] == '\n') return 1;
  if (text[at] != '\r') return 0;
  return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

std::string Escaped(std::string_view text, LineBreaks breaks, Encoding encoding) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (breaks == LineBreaks::KeptCrLf && text.substr(i).starts_with("\r\n")) {
      shown += text.substr(i++, 2);
    } else if (const size_t length = breaks == LineBreaks::AsBackslashN ? BreakLength(text, i) : 0) {
      shown += "\\n";
      i += length - 1;
    } else if (IsControl(c)) {
      AppendHex(shown, "\\x", c);
    } else if (encoding == Encoding::Utf8 && c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // C2 leads the two bytes of U+0080..U+00BF, and is no continuation byte, so it cannot
      // stand inside another character.
      AppendHex(shown, "\\u00", static_cast<unsigned char>(text[++i]));
    } else {
      shown += text[i];
    }
  }
  return shown;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return ((quoted += '"') += text) += '"';
}

std::string OneLine(std::string_view value) { return Escaped(value, LineBreaks::AsBackslashN); }

}  // namespace display
