/*
 * Checks UTF-8 decoding, encoding and detection, the naming of code points, and the conversion of
 * a byte offset into a line and column. The tables pair well-formed input with input that must be
 * refused, and what decodes must encode back to the same bytes. PositionOf is given the character
 * length as a callback, here built on Decode.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include "common/text_position.h"

namespace {

TEST(Utf8, DecodesStrictly) {
  struct Case {
    const char* bytes;
    char32_t code;  // 0: no character
    size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC3\xBC", U'\u00FC', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xC0\x80", 0, 0},          // an overlong NUL
      {"\xE0\x80\xAF", 0, 0},      // an overlong "/"
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xE2\x82", 0, 0},          // cut short
      {"\x80", 0, 0},              // a continuation byte first
      {"\xFC", 0, 0},              // Windows-1252 "ü"
  };
  for (const Case& c : cases) {
    const auto decoded = utf8::Decode(c.bytes, 0);
    // Code 0 marks a refusal in this table, so a real NUL character could not be listed as a valid
    // case.
    EXPECT_EQ(decoded.has_value(), c.code != 0) << c.bytes;
    if (!decoded) continue;
    EXPECT_EQ(decoded->code, c.code);
    EXPECT_EQ(decoded->length, c.length);
    EXPECT_EQ(utf8::Encode(c.code), c.bytes);
  }
}

TEST(Utf8, LooksLikeUtf8WithAByteOrderMarkOrCharactersBeyondAscii) {
  const struct {
    const char* text;
    bool utf8;
  } cases[] = {
      {"", false},
      {":Deutsch\r\n", false},                     // ASCII reads the same in every page
      {"\xEF\xBB\xBF:Deutsch\r\n", true},          // a byte order mark
      {":Gr\xC3\xB6\xC3\x9F" "e\r\n", true},       // "Größe" in UTF-8
      {":Gr\xF6\xDF" "e\r\n", false},              // "Größe" in Windows-1252
      {":\xC3\xBC and \xFC\r\n", false},           // mixed: no valid UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::LooksLikeUtf8(c.text), c.utf8) << c.text;
}

TEST(TextPosition, CountsLinesAtEveryBreakKindAndColumnsInCharacters) {
  const std::string_view text = "ab\r\n\xC3\xBC\xC3\xBCx\ry\nz";
  // Dereferenced without a check, which holds because the sample text is valid UTF-8 and is
  // measured at character starts.
  const auto length_at = [&](size_t at) { return utf8::Decode(text, at)->length; };
  const struct {
    size_t offset;
    const char* position;
  } cases[] = {{0, "line 1, column 1"}, {1, "line 1, column 2"}, {4, "line 2, column 1"},
               {8, "line 2, column 3"}, {10, "line 3, column 1"}, {12, "line 4, column 1"}};
  for (const auto& c : cases) EXPECT_EQ(PositionOf(text, c.offset, length_at).Text(), c.position) << c.offset;
}

TEST(Utf8, NamesACodePointAsUnicodeDoes) {
  // Short codes are padded to four hex digits, longer ones keep all their digits.
  EXPECT_EQ(utf8::CodePointName(U'\u00FC'), "U+00FC");
  EXPECT_EQ(utf8::CodePointName(U'\U0001F600'), "U+1F600");
}

}  // namespace
