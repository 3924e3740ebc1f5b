/*
 * Checks which texts count as a version and how two versions compare. Both tests walk a table: the
 * first holds ParsePackVersion and VersionOrNone to the same verdict on each text, the second
 * orders pairs that have to parse first.
 */
#include "install/pack/pack_version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

TEST(PackVersion, TheGrammarTakesOneToFourPartsOfDigitsUpTo65535AndNothingElse) {
  const struct {
    const char* text;
    const char* why;  // nullptr: a version
  } cases[] = {
      {"1", nullptr},
      {"1.0.0", nullptr},
      {"65535.0.65535.7", nullptr},
      {"01.2", nullptr},
      {"", "it is empty"},
      {"1.2.3.4.5", "more than 4 parts"},
      {"1..2", "a part is empty"},
      {".1", "a part is empty"},
      {"1.", "a part is empty"},
      {"1.65536", "a part is above 65535"},
      {"99999999999", "a part is above 65535"},
      {"1.2 ", "a part holds \" \""},
      {" 1.2", "a part holds \" \""},
      {"+1", "a part holds \"+\""},
      {"1.-2", "a part holds \"-\""},
      {"1.2b", "a part holds \"b\""},
      {"v1", "a part holds \"v\""},
      {"1,2", "a part holds \",\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto version = ParsePackVersion(c.text);
    EXPECT_EQ(version.ok(), c.why == nullptr) << (version.ok() ? "" : version.message());
    EXPECT_EQ(VersionOrNone(c.text).has_value(), c.why == nullptr);
    if (version.ok()) {
      // The text is kept as written: "01.2" stays "01.2", though the table below has it equal to
      // "1.02". Equal versions can thus have different texts.
      EXPECT_EQ(version.value().text, c.text);
    } else {
      EXPECT_THAT(version.message(), HasSubstr(std::string("\"") + c.text + "\" is no version: "));
      EXPECT_THAT(version.message(), HasSubstr(c.why));
    }
  }
}

TEST(PackVersion, VersionsComparePartByPartWithMissingPartsZero) {
  const struct {
    const char* a;
    const char* b;
    int order;  // of a against b
  } cases[] = {
      {"1.2", "1.2.0", 0},    {"1.2", "1.2.0.0", 0},  {"1", "1.0", 0},      {"01.2", "1.02", 0},
      {"1.2", "1.10", -1},    {"1.10", "1.9", 1},     {"2", "1.65535", 1},  {"1.2.0.1", "1.2", 1},
      {"0.9", "1.0", -1},     {"1.0.1", "1.1", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " against " + c.b);
    // value() is taken without asking ok(), so a row may hold only texts the grammar takes.
    const PackVersion a = ParsePackVersion(c.a).value(), b = ParsePackVersion(c.b).value();
    // Parts compare as numbers: 1.2 is below 1.10, although "1.10" sorts first as text. Checking
    // all three operators keeps them consistent on each pair.
    EXPECT_EQ(a == b, c.order == 0);
    EXPECT_EQ(a < b, c.order < 0);
    EXPECT_EQ(a > b, c.order > 0);
  }
}

}  // namespace
