/*
 * Pins down how text from outside is made fit to show: control characters become visible escapes
 * while other bytes pass unchanged. Escaped does the work under two settings, one for line breaks
 * and one for whether the bytes are read as UTF-8. OneLine is checked as the form that puts a
 * whole text on one line, and Quoted as what may be wrapped around its result.
 */
#include "common/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using display::Encoding;
using display::LineBreaks;

TEST(DisplayText, EscapedShowsControlCharactersAndDelAsHexAndEveryOtherByteAsItIs) {
  struct Case {
    const char* what;
    std::string text;
    LineBreaks breaks;
    Encoding encoding;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text and a path", "C:\\IDE\\Deutsch.lang", LineBreaks::Escaped, Encoding::Bytes, "C:\\IDE\\Deutsch.lang"},
      {"a forged log line", "Pack\r\nExit code: 0", LineBreaks::Escaped, Encoding::Bytes, "Pack\\x0D\\x0AExit code: 0"},
      {"every end of the range", std::string("\0\x01\x1F \x7E\x7F", 6), LineBreaks::Escaped, Encoding::Bytes,
       "\\x00\\x01\\x1F \x7E\\x7F"},
      {"an escape sequence and a tab", "\x1B[2Ja\tb", LineBreaks::Escaped, Encoding::Bytes, "\\x1B[2Ja\\x09b"},
      {"code-page bytes, C1's range among them", "\x80\x81\x9F\xA0\xE4\xFF", LineBreaks::Escaped, Encoding::Bytes,
       "\x80\x81\x9F\xA0\xE4\xFF"},
      {"UTF-8 beyond ASCII", "W\xC3\xA4hlen \xE2\x82\xAC \xC2\xA0", LineBreaks::Escaped, Encoding::Utf8,
       "W\xC3\xA4hlen \xE2\x82\xAC \xC2\xA0"},
      {"C1 controls in UTF-8", "a\xC2\x80\xC2\x85\xC2\x9B[2J\xC2\x9F", LineBreaks::Escaped, Encoding::Utf8,
       "a\\u0080\\u0085\\u009B[2J\\u009F"},
      {"a lead byte cut off at the end", "a\xC2", LineBreaks::Escaped, Encoding::Utf8, "a\xC2"},
      {"line breaks as \\n", "a\r\nb\rc\nd\n\re\x1B", LineBreaks::AsBackslashN, Encoding::Bytes,
       "a\\nb\\nc\\nd\\n\\ne\\x1B"},
      {"CR LF pairs kept, lone breaks not", "a\r\nb\rc\nd\r\r\n", LineBreaks::KeptCrLf, Encoding::Bytes,
       "a\r\nb\\x0Dc\\x0Ad\\x0D\r\n"},
      {"nothing", "", LineBreaks::KeptCrLf, Encoding::Utf8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(display::Escaped(c.text, c.breaks, c.encoding), c.shown) << c.what;
}

TEST(DisplayText, EscapedTextHasNothingLeftToEscape) {
  std::string every_byte;
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  const std::string shown = display::Escaped(every_byte);
  // A second pass changes nothing because the backslash itself is not escaped.
  EXPECT_EQ(display::Escaped(shown), shown);
  EXPECT_EQ(shown.find_first_of(std::string("\0\r\n\x1B\x7F", 5)), std::string::npos);
}

TEST(DisplayText, OneLineShowsLineBreaksAsBackslashNAndOtherControlsEscaped) {
  EXPECT_EQ(display::OneLine("Zeile 1\r\nZeile 2\rZeile 3\n"), "Zeile 1\\nZeile 2\\nZeile 3\\n");
  EXPECT_EQ(display::OneLine("a\tb\x1B[0m"), "a\\x09b\\x1B[0m");
  EXPECT_EQ(display::Quoted(display::OneLine("\xE4")), "\"\xE4\"");
}

}  // namespace
