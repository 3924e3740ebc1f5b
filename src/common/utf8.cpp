#include "common/utf8.h"

#include "common/text.h"

namespace utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<Character> Decode(std::string_view text, size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Character{lead, 1};
  // The length the lead byte announces, its payload bits and the least code point a
  // sequence of that length may carry (anything less is an overlong form).
  size_t length;
  char32_t code, least;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // Keeps the loop below from reading past the end when a sequence is cut short.
  if (text.size() - at < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte & 0x3Fu);
  }
  // C0 80 would give 0, below the least 0x80 for two bytes. 0xD800 to 0xDFFF are UTF-16
  // surrogates, not characters.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Character{code, length};
}

void Append(std::string& out, char32_t code) {
  const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

std::string Encode(char32_t code) {
  std::string out;
  Append(out, code);
  return out;
}

bool LooksLikeUtf8(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) return true;
  bool beyond_ascii = false;
  for (size_t at = 0; at < text.size();) {
    const auto c = Decode(text, at);
    if (!c) return false;
    beyond_ascii |= c->length > 1;
    at += c->length;
  }
  // Plain ASCII, like an empty text, answers false, as nothing in it tells UTF-8 from a code page.
  return beyond_ascii;
}

std::string CodePointName(char32_t code) {
  return "U+" + text::UpperCase(text::HexDigits(code, 4));
}

}  // namespace utf8
