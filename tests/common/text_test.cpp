/*
 * Runs the text helpers on fixed inputs, several of them listed in tables, and compares the
 * results with exact expected values. Line splitting is also checked against a second
 * implementation: AllLines drains a LineSource until Next returns false, SplitByteByByte walks the
 * same bytes, and the two lists must match. SplitLineViews is held to that same list. The tests
 * share no state, so they can run in any order.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace {

using text::StrToInt;

TEST(Text, TrimRemovesControlCodesAndBlanksOnly) {
  EXPECT_EQ(text::Trim(std::string("\t\x01 a b \r\n\0", 9)), "a b");
  EXPECT_EQ(text::Trim("   "), "");
  EXPECT_EQ(text::Trim("\xA0x\xA0"), "\xA0x\xA0");  // code 160 is not blank
}

TEST(Text, CaseMappingTouchesAsciiLettersOnly) {
  // '`' and '{' stand directly beside 'a' and 'z', so a letter range one too wide at either end
  // would change them.
  EXPECT_EQ(text::UpperCase("abz[`{\xE4"), "ABZ[`{\xE4");
  EXPECT_EQ(text::LowerCase("ABZ@\xC4"), "abz@\xC4");
  EXPECT_TRUE(text::EqualsIgnoreCase("General", "gENERAL"));
  // These two codes differ by 0x20, just as ASCII letter pairs do, so ignoring that bit for every
  // byte would wrongly make them equal.
  EXPECT_FALSE(text::EqualsIgnoreCase("\xE4", "\xC4"));
}

TEST(Text, SplitLinesAtEveryBreakKindWithoutATrailingEmptyLine) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  // A break ends a line rather than separating two, so "\n" holds one empty line and "" none.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\n", {""}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},  // LF then a lone CR: two breaks
      {"a\r\r\n", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(text::SplitLines(c.input), c.lines) << c.input;
}

// The plain rule, one byte at a time, that the word-at-a-time scan of LineSource is held
// against.
std::vector<std::string_view> SplitByteByByte(std::string_view s) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < s.size()) {
    size_t end = start;
    while (end < s.size() && s[end] != '\r' && s[end] != '\n') ++end;
    lines.push_back(s.substr(start, end - start));
    // At the end of the text substr(end, 2) is empty, which is valid because end equals the size.
    // For "a", start then becomes 2, past the size of 1, and the loop stops.
    start = end + (s.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

std::vector<std::string_view> AllLines(std::string_view text) {
  text::LineSource source(text);
  std::vector<std::string_view> lines;
  std::string_view line;
  while (source.Next(line)) lines.push_back(line);
  EXPECT_TRUE(source.AtEnd());
  return lines;
}

// The word-at-a-time scan must split exactly as the plain rule does, wherever a break
// falls within a word and whatever the line lengths.
TEST(Text, LineSourceSplitsLikeThePlainRuleAtEveryOffset) {
  std::vector<std::string> texts = {"", "a", "\r", "\n", "\r\n", "a\r\n", "a\n\r", "a\r\r\n", "\n\n", "ab\rcd\ne\r\nf"};
  for (size_t offset = 0; offset < 20; ++offset) {
    for (const char* brk : {"\r", "\n", "\r\n"}) {
      texts.push_back(std::string(offset, 'x') + brk + std::string(offset, 'y') + brk + "z");
      // Near misses surround the break: 0x8D is CR with the top bit set, 0x0B is one above LF. An
      // offset above 19 would wrap the unsigned 19 - offset.
      texts.push_back(std::string(offset, '\x8D') + brk + std::string(19 - offset, '\x0A' + 1));
    }
  }
  uint32_t state = 7;
  std::string random;
  for (int i = 0; i < 3000; ++i) {
    // Unsigned wraparound and the fixed seed give the same text on every run. The low bits of such
    // a generator repeat quickly, hence the shift before the pick.
    state = state * 1103515245u + 12345u;
    random += "ab\r\nc\x0D\x0Ad"[(state >> 16) % 8];
  }
  texts.push_back(random);
  for (const std::string& text : texts) {
    EXPECT_EQ(AllLines(text), SplitByteByByte(text)) << text;
    EXPECT_EQ(text::SplitLineViews(text), SplitByteByByte(text)) << text;
  }
}

TEST(Text, JoinLinesUsesCrLf) {
  EXPECT_EQ(text::JoinLines({"a", "", "b"}), "a\r\n\r\nb");
  EXPECT_EQ(text::JoinLines({}), "");
}

TEST(Text, StrToIntAcceptsDecimalAndThreeHexPrefixes) {
  struct Case {
    const char* input;
    std::optional<int32_t> value;
  };
  // Hex may fill all 32 bits, so $FFFFFFFF wraps to -1, while decimal 2147483648 is refused as
  // above INT32_MAX. A sign goes before the prefix.
  const Case cases[] = {
      {"12", 12},          {" 7", 7},           {"07", 7},
      {"-5", -5},          {"+5", 5},           {"$10", 16},
      {"x1F", 31},         {"X1f", 31},         {"0x10", 16},
      {"0X10", 16},        {"-$10", -16},       {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},               {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},             {"$100000000", std::nullopt},
      {"12 ", std::nullopt},                    {"", std::nullopt},
      {"ab", std::nullopt},                     {"$", std::nullopt},
      {"\t1", std::nullopt},                    {"0x", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.input), c.value) << '"' << c.input << '"';
}

TEST(Text, StrToBoolTakesNumbersAndTheTwoWords) {
  // An empty optional is not equal to false, so this also proves that "0" was accepted.
  EXPECT_EQ(text::StrToBool("0"), false);
  EXPECT_EQ(text::StrToBool("-3"), true);
  EXPECT_EQ(text::StrToBool("TRUE"), true);
  EXPECT_EQ(text::StrToBool("false"), false);
  EXPECT_EQ(text::StrToBool("yes"), std::nullopt);
  EXPECT_EQ(text::StrToBool(""), std::nullopt);
}

TEST(Text, HexDigitsPadsToTheLeastWidthAndNeverCuts) {
  EXPECT_EQ(text::HexDigits(0, 4), "0000");
  // Zero has no digits of its own; only the width supplies them.
  EXPECT_EQ(text::HexDigits(0, 0), "");
  EXPECT_EQ(text::HexDigits(0xAB, 4), "00ab");
  EXPECT_EQ(text::HexDigits(0x1F600, 4), "1f600");
  EXPECT_EQ(text::HexDigits(0xFEDCBA9876543210u, 16), "fedcba9876543210");
  EXPECT_EQ(text::HexDigits(0x1, 16), "0000000000000001");
}

TEST(Text, StringReplaceChangesTheFirstOccurrenceOnly) {
  EXPECT_EQ(text::StringReplace("a\r\nb\r\nc", "\r\n", " / "), "a / b\r\nc");
  EXPECT_EQ(text::StringReplace("abc", "x", "y"), "abc");
  // std::string::find reports an empty pattern at position 0, so without special handling "y"
  // would be put in front.
  EXPECT_EQ(text::StringReplace("abc", "", "y"), "abc");
}

}  // namespace
