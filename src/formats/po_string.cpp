/*
 * Writes text as quoted PO strings and reads one such string back. QuotedParts cuts a text with
 * inner line breaks after each break and lets AppendQuoted quote the pieces; Unquote copies plain
 * bytes and leaves each backslash to ReadEscape, whose count tells it how far to move on. Joining
 * several parts is left to the caller.
 */
#include "formats/po_string.h"

namespace po {

namespace {

void AppendQuoted(std::string& out, std::string_view part) {
  out += '"';
  for (const char c : part) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += "\"\n";
}

int DigitValue(char c, int base) {
  // 99 is out of range in both bases, so one comparison rejects other characters as well as an 8
  // in octal.
  const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
  return value < base ? value : -1;
}

// C's escapes, as gettext reads them: the named ones, up to three octal digits, or "x"
// and hexadecimal digits. Answers the characters taken after the backslash, 0 for none.
size_t ReadEscape(std::string_view after, std::string& out) {
  if (after.empty()) return 0;
  switch (after[0]) {
    case 'n': out += '\n'; return 1;
    case 't': out += '\t'; return 1;
    case 'r': out += '\r'; return 1;
    case 'a': out += '\a'; return 1;
    case 'b': out += '\b'; return 1;
    case 'f': out += '\f'; return 1;
    case 'v': out += '\v'; return 1;
    case '\\': case '"': case '\'': case '?': out += after[0]; return 1;
    default: break;
  }
  const bool hex = after[0] == 'x';
  const int base = hex ? 16 : 8;
  const size_t first = hex ? 1 : 0;
  const size_t most = hex ? after.size() : std::min<size_t>(3, after.size());
  unsigned value = 0;
  size_t at = first;
  // Only the low byte is kept: the digits of \x141 give 0x1, 0x14 and then 0x41, which is "A".
  for (; at < most && DigitValue(after[at], base) >= 0; ++at) value = (value * base + DigitValue(after[at], base)) & 0xFF;
  if (at == first) return 0;
  out += static_cast<char>(value);
  return at;
}

}  // namespace

std::string QuotedParts(std::string_view text, std::string_view indent) {
  std::string out;
  const size_t inner_break = text.find('\n');
  if (inner_break == std::string_view::npos || inner_break + 1 == text.size()) {
    AppendQuoted(out, text);
    return out;
  }
  AppendQuoted(out, "");
  for (size_t begin = 0; begin < text.size();) {
    // A last line without a break gives npos, cut to the end: for "a\nbc" the ends are 2 and 4.
    const size_t end = std::min(text.find('\n', begin), text.size() - 1) + 1;
    out += indent;
    AppendQuoted(out, text.substr(begin, end - begin));
    begin = end;
  }
  return out;
}

Unquoted Unquote(std::string_view part) {
  Unquoted result;
  size_t at = 1;
  for (; at < part.size() && part[at] != '"'; ++at) {
    if (part[at] != '\\') {
      result.text += part[at];
      continue;
    }
    const size_t taken = ReadEscape(part.substr(at + 1), result.text);
    if (taken == 0) {
      result.error = at + 1 < part.size() ? "unknown escape sequence '\\" + std::string(1, part[at + 1]) + "'"
                                          : "no closing quote";
      return result;
    }
    // With the loop's own step this passes the whole escape, so an escaped quote does not end the
    // string.
    at += taken;
  }
  if (at >= part.size()) {
    result.error = "no closing quote";
    return result;
  }
  for (++at; at < part.size(); ++at) {
    if (part[at] != ' ' && part[at] != '\t') {
      result.error = "text after the closing quote";
      return result;
    }
  }
  return result;
}

}  // namespace po
