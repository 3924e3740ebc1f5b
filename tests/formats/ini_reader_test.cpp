/*
 * Checks how TINIStringList reads INI lines: which lines make a pair, how continuation lines join
 * a value, and where a call leaves the two cursors. Tables of lines are turned into lists with
 * ListOf, then walked with FirstPair and NextPair or queried by section and key. NextPair goes on
 * from FCursor, so results depend on the order of calls on one list. Reads within a section are
 * also held against ReadValue on the list that ExtractSection returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "formats/ini_string_list.h"
#include "ini_test_lists.h"

namespace {

using ini_test::Lines;
using ini_test::ListOf;
using ini_test::Show;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Walks the whole list, each NextPair going on from the cursor the call before it left. The call
// that finds nothing must also empty both strings, so that no old pair is left in them.
Pairs AllPairs(TINIStringList& list) {
  Pairs pairs;
  std::string key, value;
  for (bool more = list.FirstPair(key, value); more; more = list.NextPair(key, value)) pairs.emplace_back(key, value);
  EXPECT_EQ(key, "");
  EXPECT_EQ(value, "");
  return pairs;
}

TEST(IniReader, LineGrammar) {
  struct Case {
    Lines lines;
    Pairs pairs;
  };
  // A line splits at its first '='; the key is trimmed, the value keeps its blanks. A line
  // starting with '=' continues the value above it, even across empty lines and comments. A line
  // of blanks or one without '=' ends the value, and a later "=b" is then dropped, as it is after
  // a header. Only a ';' or '[' in the first column makes a comment or a header, so " [x=y" is the
  // pair "[x" and "y".
  const Case cases[] = {
      {{"Name = Foo "}, {{"Name", " Foo "}}},
      {{"\t k\x01=v=w "}, {{"k", "v=w "}}},
      {{" =v", "k="}, {{"", "v"}, {"k", ""}}},
      {{"=top", "[A]", "=after header", "k=1"}, {{"[A]", ""}, {"k", "1"}}},
      {{"k=a", "", "; note", "=b"}, {{"k", "a\r\nb"}}},
      {{"k=a", "=", "==b", "=c"}, {{"k", "a\r\n\r\n=b\r\nc"}}},
      {{"k=a", "  ", "=b"}, {{"k", "a"}}},
      {{"k=a", "no equals", "=b", "m=1"}, {{"k", "a"}, {"m", "1"}}},
      {{"k=a", "=b", "[S]  ", "=c"}, {{"k", "a\r\nb"}, {"[S]  ", ""}}},
      {{"  ; a=b", ";c=d"}, {{"; a", "b"}}},
      {{"[a=b]", " [x=y"}, {{"[a=b]", ""}, {"[x", "y"}}},
      {{"; only", "", "   "}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TINIStringList list = ListOf(c.lines);
    EXPECT_EQ(AllPairs(list), c.pairs) << Show(c.lines);
  }
}

// One call of the walk and where it leaves the cursors.
struct Step {
  bool found;
  std::string key, value;
  int cursor, entry_index;
  friend bool operator==(const Step&, const Step&) = default;
};

std::ostream& operator<<(std::ostream& out, const Step& s) {
  return out << "{" << s.found << ", '" << s.key << "', '" << s.value << "', cursor " << s.cursor << ", entry "
             << s.entry_index << "}";
}

// Records the failing call too, so even an empty list gives one step, and a walk ends with the
// step whose found is false.
std::vector<Step> WalkSteps(TINIStringList& list) {
  std::vector<Step> steps;
  std::string key, value;
  bool found = list.FirstPair(key, value);
  for (;;) {
    steps.push_back({found, key, value, list.FCursor(), list.FEntryIndex()});
    if (!found) return steps;
    found = list.NextPair(key, value);
  }
}

TEST(IniReader, CursorsOfTheWalk) {
  struct Case {
    Lines lines;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // A key line's cursor stops at the first line that is not empty, a comment or a
      // continuation line; a header's right after it.
      {{"; c", "k=a", "", "=b", "; x", "[S]", "=z", "m=1"},
       {{true, "k", "a\r\nb", 5, 1}, {true, "[S]", "", 6, 5}, {true, "m", "1", 8, 7}, {false, "", "", 8, 7}}},
      // At the end without a line examined, FEntryIndex stays.
      {{"k=1", "", "; c"}, {{true, "k", "1", 3, 0}, {false, "", "", 3, 0}}},
      // Lines examined without a pair: FEntryIndex is Count - 1.
      {{"k=1", "other", "=x"}, {{true, "k", "1", 1, 0}, {false, "", "", 3, 2}}},
      {{"[A]"}, {{true, "[A]", "", 1, 0}, {false, "", "", 1, 0}}},
      {{}, {{false, "", "", 0, 0}}},
  };
  for (const Case& c : cases) {
    TINIStringList list = ListOf(c.lines);
    EXPECT_EQ(WalkSteps(list), c.steps) << Show(c.lines);
  }
}

TEST(IniReader, CursorLeftBeyondTheEndByADeletionStays) {
  TINIStringList list = ListOf({"a=1", "b=2", "c=3"});
  EXPECT_EQ(list.ReadValue("c", ""), "3");
  // Deleting from the back keeps index 1 meaning "b=2". One line is left while the cursor is still
  // 3, so NextPair must take a cursor past Count, not just one equal to it, as the end.
  list.Delete(2);
  list.Delete(1);
  std::string key = "x", value = "y";
  EXPECT_FALSE(list.NextPair(key, value));
  EXPECT_EQ(key + value, "");
  EXPECT_EQ(list.FCursor(), 3);
  EXPECT_EQ(list.FEntryIndex(), 2);
}

// The fixture is built anew for each test, so cursors moved by one test do not reach the next. The
// list has a header behind blanks, one followed by blanks, an empty section before another header
// and an empty one at the end.
class IniSectionSearch : public ::testing::Test {
 protected:
  // Lines 0..6.
  TINIStringList list_ = ListOf({"x=1", "  [Other]", "[General]  ", "", "Name=Foo", "[Empty]", "[Last]"});
  // Start values that tell a call that empties the strings from one that leaves them alone.
  std::string key_ = "untouched", value_ = "untouched";
};

TEST_F(IniSectionSearch, FindSectionIgnoresTheCaseOfAToZAndTrailingBlanks) {
  EXPECT_TRUE(list_.FindSection("gENERAL"));
  EXPECT_EQ(list_.FCursor(), 3);
  EXPECT_EQ(list_.FEntryIndex(), 3);
}

TEST_F(IniSectionSearch, FindSectionMissesHeadersWithLeadingOrInnerBlanks) {
  // The name is compared as given: its own blanks count, and a beginning such as "Genera" is not
  // enough. A miss runs the cursor to Count, which is 7.
  for (const char* name : {"Other", " General", "General  ", "Genera"}) {
    EXPECT_FALSE(list_.FindSection(name)) << name;
    EXPECT_EQ(list_.FCursor(), 7);
    EXPECT_EQ(list_.FEntryIndex(), 0) << "unchanged";
  }
  TINIStringList inner = ListOf({"[ General ]"});
  EXPECT_FALSE(inner.FindSection("General"));
}

TEST_F(IniSectionSearch, LettersBeyondAToZMatchOnlyInTheSameCase) {
  // 0xC4 and 0xE4 differ by 0x20, just as 'A' and 'a' do, so folding case by that bit without a
  // check for A to Z would match them.
  TINIStringList list = ListOf({"[\xC4rger]"});
  EXPECT_FALSE(list.FindSection("\xE4rger"));
  EXPECT_TRUE(list.FindSection("\xC4RGER"));
}

TEST_F(IniSectionSearch, FindSectionPairReturnsTheFirstPairAfterTheHeader) {
  EXPECT_TRUE(list_.FindSectionPair("general", key_, value_));
  EXPECT_EQ(key_ + "|" + value_, "Name|Foo");
  EXPECT_EQ(list_.FEntryIndex(), 4);
  // An empty section gives the next header as its first pair.
  EXPECT_TRUE(list_.FindSectionPair("Empty", key_, value_));
  EXPECT_EQ(key_ + "|" + value_, "[Last]|");
  EXPECT_EQ(list_.FCursor(), 7);
  EXPECT_EQ(list_.FEntryIndex(), 6);
}

TEST_F(IniSectionSearch, FindSectionPairOfTheLastEmptySectionIsFalse) {
  // Moves FEntryIndex to 4 first, so that the last check can tell an index left alone from one set
  // by the second call.
  ASSERT_TRUE(list_.FindSectionPair("general", key_, value_));
  EXPECT_FALSE(list_.FindSectionPair("Last", key_, value_));
  EXPECT_EQ(key_ + value_, "");
  EXPECT_EQ(list_.FCursor(), 7);
  EXPECT_EQ(list_.FEntryIndex(), 4) << "no line examined after the header";
}

TEST_F(IniSectionSearch, FindSectionPairOfAMissingSectionLeavesKeyAndValue) {
  EXPECT_FALSE(list_.FindSectionPair("Missing", key_, value_));
  EXPECT_EQ(key_ + value_, "untoucheduntouched");
  EXPECT_EQ(list_.FCursor(), 7);
}

TEST(IniReadValue, FindsTheFirstPairOfTheWholeList) {
  TINIStringList list = ListOf({"[A]", "k=1", "=more", "Name=x", "[B]", "k=2", "m=3", "[C]"});
  struct Case {
    const char* key;
    std::string value;
  };
  // Headers do not limit this search and can themselves be found as keys with an empty value.
  // Unlike section names, keys match by exact case: "name" misses "Name" and "[b]" misses "[B]".
  const Case cases[] = {
      {"k", "1\r\nmore"}, {"m", "3"}, {"name", "default"}, {"[B]", ""}, {"[C]", ""}, {"[b]", "default"},
  };
  for (const Case& c : cases) EXPECT_EQ(list.ReadValue(c.key, "default"), c.value) << c.key;
}

TEST(IniReadValue, LeavesTheCursorsWhereItsLastPairEnded) {
  TINIStringList list = ListOf({"a=1", "k=2", "=x", "", "b=3", "c=4"});
  EXPECT_EQ(list.ReadValue("k", ""), "2\r\nx");
  EXPECT_EQ(list.FCursor(), 4);
  EXPECT_EQ(list.FEntryIndex(), 1);
  EXPECT_EQ(list.ReadValue("missing", ""), "");
  EXPECT_EQ(list.FCursor(), 6);
  EXPECT_EQ(list.FEntryIndex(), 5);
}

TEST(IniReadValue, ConvertsByTheDefaultsKindAndStopsAtTheFirstMatch) {
  TINIStringList list = ListOf({"n=abc", "n=5", "f=1,5", "f=2", "b=True", "t= 1 "});
  const VariantValue seven = VariantValue::Integer(7);
  EXPECT_EQ(list.ReadValue("n", seven), seven) << "a failed conversion ends the search";
  // The float read of "1,5" gives 0 and not the default 9, whereas the failed integer read above
  // gives its default.
  EXPECT_EQ(list.ReadValue("f", VariantValue::Float(9)), VariantValue::Float(0));
  EXPECT_EQ(list.ReadValue("b", VariantValue::Bool(false)), VariantValue::Bool(true));
  EXPECT_EQ(list.ReadValue("t", VariantValue::Integer(9)), VariantValue::Integer(9)) << "trailing blank";
  EXPECT_EQ(list.ReadValue("t", VariantValue::OfKind(VariantKind::StrArg)), VariantValue::Text(" 1 "));
  EXPECT_EQ(list.ReadValue("b", VariantValue()), VariantValue()) << "the empty kind stays, though the key exists";
  EXPECT_EQ(list.ReadValue("missing", seven), seven);
}

TEST(IniReadSectionValue, ReadsOnlyTheSectionAndLeavesTheCursors) {
  TINIStringList list = ListOf({"k=top", "[A]", "k=a", "[B]", "k=b", "x=1"});
  // Puts both cursors on 4, the line after "[B]"; the reads by section must leave them there.
  list.FindSection("B");
  EXPECT_EQ(list.ReadSectionValue("a", "k", "d"), "a");
  EXPECT_EQ(list.ReadSectionValue("B", "k", "d"), "b");
  EXPECT_EQ(list.ReadSectionValue("A", "x", "d"), "d");
  EXPECT_EQ(list.ReadSectionValue("Missing", "k", "d"), "d");
  EXPECT_EQ(list.FCursor(), 4);
  EXPECT_EQ(list.FEntryIndex(), 4);
  // Without a section: the whole list, cursors moved.
  EXPECT_EQ(list.ReadSectionValue("", "k", "d"), "top");
  EXPECT_EQ(list.FCursor(), 1);
  EXPECT_EQ(list.ReadSectionValue("", "k", VariantValue::Integer(3)), VariantValue::Integer(3));
}

TEST(IniFindSectionValue, TellsAnAbsentKeyFromAnEmptyOne) {
  TINIStringList list = ListOf({"k=top", "[A]", "e=", "k=1", "=more", "[B]", "x=2", "[A]", "late=3"});
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"A", "e", ""},          {"A", "k", "1\r\nmore"}, {"a", "late", "3"},      {"B", "x", "2"},
      {"", "k", "top"},        {"A", "x", std::nullopt}, {"B", "k", std::nullopt}, {"Missing", "k", std::nullopt},
  };
  // The key "e" gives an empty string and a missing key gives nullopt, two results that a default
  // of "" would make look the same. The search goes on into the second "[A]", so "late" is found.
  for (const auto& c : cases) EXPECT_EQ(list.FindSectionValue(c.section, c.key), c.value) << c.section << " " << c.key;
}

// A section that occurs twice, continuation lines among other sections, headers that
// match in another letter case: the reads within a section must give what reading its
// extract gives.
const Lines kTangled = {
    "k=top", "[A]", "k=1", "; c", "", "[B]", "=not a", "k=b", "[a]  ", "=after header", "m=2", "=m2",
    "", "=m3", "[C]", "c=1", "[A]", "n=3", "k=late", " [x=y", "[b]", "m=b2", "  [A]", "z=1",
};

TEST(IniReadSectionValue, GivesWhatReadingTheExtractGives) {
  TINIStringList list = ListOf(kTangled);
  for (const char* section : {"A", "a", "B", "C", "Missing", "[A]"}) {
    const auto extract = list.ExtractSection(section, false);
    for (const char* key : {"k", "m", "n", "z", "c", "[a]  ", "[A]", "[b]", "[x", "top", "=m2"}) {
      // The default must differ from "": a repeated header found as a key gives "", and a miss
      // would look the same.
      EXPECT_EQ(list.ReadSectionValue(section, key, "none"), extract->ReadValue(key, "none"))
          << "[" << section << "] " << key;
    }
  }
  // The cases that matter, spelled out.
  EXPECT_EQ(list.ReadSectionValue("A", "k", ""), "1");
  EXPECT_EQ(list.ReadSectionValue("A", "m", ""), "2\r\nm2\r\nm3");
  EXPECT_EQ(list.ReadSectionValue("A", "[a]  ", "none"), "");
  EXPECT_EQ(list.ReadSectionValue("A", "n", ""), "3");
  EXPECT_EQ(list.ReadSectionValue("A", "[x", ""), "y");
  EXPECT_EQ(list.ReadSectionValue("B", "m", ""), "b2");
  EXPECT_EQ(list.ReadSectionValue("A", "z", "none"), "none") << "'  [A]' is no header";
  EXPECT_EQ(list.ReadSectionValue("B", "z", "none"), "1");
}

TEST(IniExtractSection, CopiesEveryOccurrenceButTheFirstHeader) {
  TINIStringList list = ListOf({"x=1", "[A]", "a=1", "; c", "", "[B]", "b=1", "[a] ", "a=2"});
  list.FindSection("B");
  struct Case {
    const char* section;
    bool to_end;
    Lines lines;
  };
  // The first header is left out, while later headers of the section stay in as lines. With
  // to_end, other sections after the first header are copied too. A missing or empty name gives an
  // empty list, not a null pointer.
  const Case cases[] = {
      {"A", false, {"a=1", "; c", "", "[a] ", "a=2"}},
      {"A", true, {"a=1", "; c", "", "[B]", "b=1", "[a] ", "a=2"}},
      {"b", false, {"b=1"}},
      {"b", true, {"b=1", "[a] ", "a=2"}},
      {"Missing", true, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const auto extract = list.ExtractSection(c.section, c.to_end);
    EXPECT_EQ(extract->Lines(), c.lines) << c.section << " " << c.to_end;
    EXPECT_EQ(extract->FCursor(), 0);
  }
  EXPECT_EQ(list.FCursor(), 6) << "the list's own cursors stay";
}

}  // namespace
