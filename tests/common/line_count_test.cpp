#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"

namespace {

size_t SplitCount(const std::string& s) {
  size_t lines = 0;
  text::ForEachLine(s, [&lines](std::string_view) { ++lines; });
  return lines;
}

// The count must match the splitter on every mix of breaks, at the ends and in between.
TEST(CountLines, MatchesTheSplitter) {
  const std::vector<std::string> texts = {"",        "a",         "\n",         "\r",        "\r\n",     "\n\r",
                                          "a\r\nb",  "a\rb\nc",   "a\r\n",      "a\r",       "\r\r\n\n", "a\n\n\nb",
                                          "x\r\r\r", "\n\r\n\r",  "a\r\nb\r\n", "ab\r\r\nc", "\r\n\r\n"};
  for (const std::string& text : texts) EXPECT_EQ(text::CountLines(text), SplitCount(text)) << testing::PrintToString(text);
}

// Every text of four bytes drawn from CR, LF and a letter.
TEST(CountLines, MatchesTheSplitterOnEveryShortText) {
  const char bytes[] = {'\r', '\n', 'a'};
  for (int n = 0; n < 81; ++n) {
    std::string text;
    for (int i = 0, rest = n; i < 4; ++i, rest /= 3) text += bytes[rest % 3];
    EXPECT_EQ(text::CountLines(text), SplitCount(text)) << testing::PrintToString(text);
  }
}

}  // namespace
