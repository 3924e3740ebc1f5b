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
  EXPECT_EQ(text::UpperCase("abz[`{\xE4"), "ABZ[`{\xE4");
  EXPECT_EQ(text::LowerCase("ABZ@\xC4"), "abz@\xC4");
  EXPECT_TRUE(text::EqualsIgnoreCase("General", "gENERAL"));
  EXPECT_FALSE(text::EqualsIgnoreCase("\xE4", "\xC4"));
}

TEST(Text, SplitLinesAtEveryBreakKindWithoutATrailingEmptyLine) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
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

TEST(Text, JoinLinesUsesCrLf) {
  EXPECT_EQ(text::JoinLines({"a", "", "b"}), "a\r\n\r\nb");
  EXPECT_EQ(text::JoinLines({}), "");
}

TEST(Text, StrToIntAcceptsDecimalAndThreeHexPrefixes) {
  struct Case {
    const char* input;
    std::optional<int32_t> value;
  };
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
  EXPECT_EQ(text::StrToBool("0"), false);
  EXPECT_EQ(text::StrToBool("-3"), true);
  EXPECT_EQ(text::StrToBool("TRUE"), true);
  EXPECT_EQ(text::StrToBool("false"), false);
  EXPECT_EQ(text::StrToBool("yes"), std::nullopt);
  EXPECT_EQ(text::StrToBool(""), std::nullopt);
}

TEST(Text, StringReplaceChangesTheFirstOccurrenceOnly) {
  EXPECT_EQ(text::StringReplace("a\r\nb\r\nc", "\r\n", " / "), "a / b\r\nc");
  EXPECT_EQ(text::StringReplace("abc", "x", "y"), "abc");
  EXPECT_EQ(text::StringReplace("abc", "", "y"), "abc");
}

}  // namespace
