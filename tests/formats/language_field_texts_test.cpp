/*
 * Checks that FieldTexts joins lines with CR LF and copies only when its own text does not already
 * hold the result. One test compares the place of the returned view with the bounds of the store's
 * text; the other joins short-lived strings and reads the views after all the joins are done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/language_file.h"

namespace {

// Lines of a field picked out of the store's own text by their offset and length.
struct Case {
  const char* name;
  std::string text;
  std::vector<std::pair<size_t, size_t>> lines;
  bool trailing_break;
  std::string joined;
  bool view_of_text;  // no copy: the lines stand in the text joined so
};

TEST(FieldTexts, JoinsWithCrLfAndCopiesOnlyWhatTheTextDoesNotHoldSoJoined) {
  const Case cases[] = {
      {"one line", "ab\r\ncd", {{0, 2}}, false, "ab", true},
      {"lines joined by CR LF", "ab\r\ncd\r\nef", {{0, 2}, {4, 2}, {8, 2}}, false, "ab\r\ncd\r\nef", true},
      {"empty line inside", "ab\r\n\r\ncd", {{0, 2}, {4, 0}, {6, 2}}, false, "ab\r\n\r\ncd", true},
      {"break after the last line", "ab\r\ncd\r\n", {{0, 2}, {4, 2}}, true, "ab\r\ncd\r\n", true},
      {"lone LF", "ab\ncd", {{0, 2}, {3, 2}}, false, "ab\r\ncd", false},
      {"lone CR", "ab\rcd", {{0, 2}, {3, 2}}, false, "ab\r\ncd", false},
      {"lines not next to each other", "ab\r\nxx\r\ncd", {{0, 2}, {8, 2}}, false, "ab\r\ncd", false},
      {"break asked for past the end", "ab", {{0, 2}}, true, "ab\r\n", false},
      {"break asked for after a zero byte", std::string("ab\0\r\n", 5), {{0, 2}}, true, "ab\r\n", false},
      {"no lines", "ab", {}, true, "", true},
  };
  for (const Case& c : cases) {
    FieldTexts texts(c.text);
    std::vector<std::string_view> lines;
    // Cut from the store's own text and not from c.text, because only such lines can be joined
    // without a copy. Offsets 0 and 4 with length 2 leave just room for the CR LF between them.
    for (const auto& [offset, size] : c.lines) lines.push_back(texts.Text().substr(offset, size));
    const std::string_view joined = texts.Join(lines, c.trailing_break);
    EXPECT_EQ(joined, c.joined) << c.name;
    // std::less_equal orders pointers into different buffers too, which the built-in <= does not
    // promise.
    const std::less_equal<const char*> not_after;
    const bool in_text = not_after(texts.Text().data(), joined.data()) &&
                         not_after(joined.data() + joined.size(), texts.Text().data() + texts.Text().size());
    EXPECT_EQ(in_text || joined.empty(), c.view_of_text) << c.name;
  }
}

TEST(FieldTexts, JoinsLinesFromElsewhereIntoTextsThatLastAsLongAsTheStore) {
  FieldTexts texts;
  std::vector<std::string_view> kept;
  for (int i = 0; i < 100; ++i) {
    const std::string first = "line " + std::to_string(i);
    // These views die with the loop pass, so Join must copy, and later joins must not move earlier
    // results.
    const std::string_view lines[] = {first, "next"};
    kept.push_back(texts.Join(lines, false));
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(kept[static_cast<size_t>(i)], "line " + std::to_string(i) + "\r\nnext");
}

}  // namespace
