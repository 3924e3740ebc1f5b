#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "formats/line_source.h"

namespace {

std::vector<std::string_view> AllLines(std::string_view text) {
  LineSource source(text);
  std::vector<std::string_view> lines;
  std::string_view line;
  while (source.Next(line)) lines.push_back(line);
  EXPECT_TRUE(source.AtEnd());
  return lines;
}

// The word-at-a-time scan must split exactly as the plain rule does, wherever a break
// falls within a word and whatever the line lengths.
TEST(LanguageLineSource, SplitsLikeTheTextRuleAtEveryOffset) {
  std::vector<std::string> texts = {"", "a", "\r", "\n", "\r\n", "a\r\n", "a\n\r", "a\r\r\n", "\n\n", "ab\rcd\ne\r\nf"};
  for (size_t offset = 0; offset < 20; ++offset) {
    for (const char* brk : {"\r", "\n", "\r\n"}) {
      texts.push_back(std::string(offset, 'x') + brk + std::string(offset, 'y') + brk + "z");
      texts.push_back(std::string(offset, '\x8D') + brk + std::string(19 - offset, '\x0A' + 1));
    }
  }
  uint32_t state = 7;
  std::string random;
  for (int i = 0; i < 3000; ++i) {
    state = state * 1103515245u + 12345u;
    random += "ab\r\nc\x0D\x0Ad"[(state >> 16) % 8];
  }
  texts.push_back(random);
  for (const std::string& text : texts) EXPECT_EQ(AllLines(text), text::SplitLineViews(text)) << text;
}

}  // namespace
