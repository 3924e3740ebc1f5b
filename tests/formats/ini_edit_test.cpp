/*
 * Checks how TINIStringList changes its lines: writing a value, deleting an entry or a body, and
 * making sure a section exists. Tables give the lines before and after, and written values are
 * read back through ReadSectionValue where the key is not empty. An entry is a key line plus the
 * continuation lines that begin with =, and edits treat them as one unit. Some tests also check
 * FCursor and FEntryIndex, the positions that an operation leaves behind in the list.
 */
#include <gtest/gtest.h>

#include <optional>

#include "formats/ini_string_list.h"
#include "ini_test_lists.h"

namespace {

using ini_test::Lines;
using ini_test::ListOf;
using ini_test::Show;

TEST(IniWriteValue, PlacesTheEntryAndReadsBack) {
  struct Case {
    const char* name;
    Lines before;
    const char* section;
    const char* key;
    std::string value;
    Lines after;
    std::string read_back;
  };
  // Further lines of a value are stored with = in front, so "a\r\n\r\nb" becomes k=a, = and =b.
  // Reading removes one = per continuation line, which is why "=y" is stored as "==y" and comes
  // back whole. Breaks come back as CR LF whatever they were, and a final break is dropped.
  const Case cases[] = {
      {"replaced in place", {"x=1", "[A]", "k=old", "=more", "m=2"}, "A", "k", "new",
       {"x=1", "[A]", "k=new", "m=2"}, "new"},
      {"added below the header", {"[A]", "m=2"}, "A", "k", "v", {"[A]", "k=v", "m=2"}, "v"},
      {"new section in an empty list", {}, "A", "k", "v", {"", "[A]", "k=v", ""}, "v"},
      {"section found in another case", {"[prefs]", "a=1"}, "Prefs", "k", "v", {"[prefs]", "k=v", "a=1"}, "v"},
      {"new section keeps the case", {"a=1"}, "Prefs", "k", "v", {"a=1", "", "[Prefs]", "k=v", ""}, "v"},
      {"other sections untouched", {"[A]", "[B]", "k=1"}, "A", "k", "2", {"[A]", "k=2", "[B]", "k=1"}, "2"},
      {"only the first of a key twice", {"[A]", "k=1", "k=2"}, "A", "k", "3", {"[A]", "k=3", "k=2"}, "3"},
      {"below the first of a section twice", {"[A]", "x=1", "[B]", "[a]", "k=1"}, "A", "k", "2",
       {"[A]", "k=2", "x=1", "[B]", "[a]", "k=1"}, "2"},
      {"lines with empty ones", {"[A]"}, "A", "k", "a\r\n\r\nb", {"[A]", "k=a", "=", "=b"}, "a\r\n\r\nb"},
      {"lines beginning with =", {"[A]"}, "A", "k", "=x\n=y", {"[A]", "k==x", "==y"}, "=x\r\n=y"},
      {"line breaks of any kind", {"[A]"}, "A", "k", "a\nb\rc\r\n", {"[A]", "k=a", "=b", "=c"}, "a\r\nb\r\nc"},
      {"empty value", {"[A]", "k=1"}, "A", "k", "", {"[A]", "k="}, ""},
      {"empty key makes the body", {"[A]", "x=1", "[B]"}, "A", "", "l1\r\nl2", {"[A]", "l1", "l2", "", "[B]"}, ""},
      {"empty key and value", {"[A]", "x=1"}, "A", "", "", {"[A]", ""}, ""},
      {"no section, key missing: top", {"[A]", "k=1"}, "", "k", "v", {"k=v", "[A]", "k=1"}, "v"},
      {"no section, key before the header", {"; top", "k=1", "=c", "[A]"}, "", "k", "v", {"; top", "k=v", "[A]"}, "v"},
      {"no section, empty key", {"a=1", "[B]"}, "", "", "v", {"v", "", "[B]"}, ""},
      {"continuation behind a comment goes", {"[A]", "k=a", "", "; n", "=b", "m=1"}, "A", "k", "new",
       {"[A]", "k=new", "", "; n", "m=1"}, "new"},
  };
  for (const Case& c : cases) {
    TINIStringList list = ListOf(c.before);
    list.WriteValue(c.section, c.key, c.value);
    EXPECT_EQ(list.Lines(), c.after) << c.name << ": " << Show(list.Lines());
    // An empty key replaces the whole body of the section, so there is no single entry to read
    // back, and read_back is unused in those rows.
    if (*c.key) {
      EXPECT_EQ(list.ReadSectionValue(c.section, c.key, "missing"), c.read_back) << c.name;
    }
  }
}

TEST(IniWriteValue, KeysTheReaderCannotFindAreWrittenUnchanged) {
  struct Case {
    const char* key;
    std::string line;
  };
  // The key is written without any escaping, and the lookup then falls back to the default. For
  // "a=b" the line a=b=v is split at its first =, so the key it holds is a.
  const Case cases[] = {{"a=b", "a=b=v"}, {"[k", "[k=v"}, {"; k", "; k=v"}, {" k", " k=v"}};
  for (const Case& c : cases) {
    TINIStringList list = ListOf({"[A]"});
    list.WriteValue("A", c.key, "v");
    EXPECT_EQ(list.Lines(), (Lines{"[A]", c.line})) << c.key;
    EXPECT_EQ(list.ReadSectionValue("A", c.key, "missing"), "missing") << c.key;
  }
}

TEST(IniWriteValue, WritesTheTextFormOfAVariant) {
  TINIStringList list;
  list.WriteValue("A", "i", VariantValue::Integer(-16));
  list.WriteValue("A", "b", VariantValue::Bool(true));
  list.WriteValue("A", "f", VariantValue::Float(2.5));
  list.WriteValue("A", "e", VariantValue());
  // A new entry goes directly below the header, so the four writes appear in reverse order. The
  // empty lines around them come from the first write, which had to create the section.
  EXPECT_EQ(list.Lines(), (Lines{"", "[A]", "e=", "f=2.5", "b=True", "i=-16", ""}));
  // The defaults differ from the stored values, so a lookup that missed its key could not pass
  // these checks.
  EXPECT_EQ(list.ReadSectionValue("A", "i", VariantValue::Integer(0)), VariantValue::Integer(-16));
  EXPECT_EQ(list.ReadSectionValue("A", "b", VariantValue::Bool(false)), VariantValue::Bool(true));
  EXPECT_EQ(list.ReadSectionValue("A", "f", VariantValue::Float(0)), VariantValue::Float(2.5));
}

TEST(IniWriteValue, LeavesTheCursorsWhereTheSearchLeftThem) {
  TINIStringList replaced = ListOf({"[A]", "k=1", "=c", "m=2"});
  replaced.WriteValue("A", "k", "a\r\nb");
  EXPECT_EQ(replaced.FEntryIndex(), 1);
  EXPECT_EQ(replaced.FCursor(), 3);
  TINIStringList appended = ListOf({"x=1"});
  appended.WriteValue("A", "k", "v");
  // Creating the section adds an empty line, [A] and another empty line at 1 to 3. Then k=v is
  // inserted at 3 and pushes the last one to 4, while the cursor stays.
  EXPECT_EQ(appended.FCursor(), 3) << "the section's closing empty line, before the insertion";
}

TEST(IniDeleteEntry, AllThreeForms) {
  struct Case {
    const char* name;
    Lines before;
    const char* section;
    const char* key;
    bool deleted;
    Lines after;
    std::optional<int> entry_index;  // checked when deleted
  };
  // Deleting a key takes its continuation lines but keeps the empty and comment lines between
  // them. Deleting a body leaves one empty line before a following header, even if the body was
  // empty, and none at the end of the list. With no section named, the comment and empty lines at
  // the very top stay, and removal starts at the first other line.
  const Case cases[] = {
      {"key with its continuation lines", {"[A]", "k=1", "=a", "=b", "m=2"}, "A", "k", true, {"[A]", "m=2"}, 1},
      {"continuation behind empty and comment lines", {"[A]", "k=a", "", "; n", "=b", "=c", "x=1"}, "A", "k", true,
       {"[A]", "", "; n", "x=1"}, 1},
      {"key missing", {"[A]", "m=1", "[B]", "k=1"}, "A", "k", false, {"[A]", "m=1", "[B]", "k=1"}, {}},
      {"empty section not searched beyond", {"[A]", "[B]", "k=1"}, "A", "k", false, {"[A]", "[B]", "k=1"}, {}},
      {"section missing", {"k=1"}, "A", "k", false, {"k=1"}, {}},
      {"body with comments and empty lines", {"[A]", "x=1", "; c", "", "[B]"}, "A", "", true, {"[A]", "", "[B]"}, 1},
      {"empty body", {"[A]", "[B]"}, "a", "", true, {"[A]", "", "[B]"}, 1},
      {"body at the end", {"[A]", "x=1"}, "A", "", true, {"[A]"}, 1},
      {"body of a missing section", {"x=1"}, "A", "", false, {"x=1"}, {}},
      {"key before the first header", {"; c", "k=1", "[A]", "k=2"}, "", "k", true, {"; c", "[A]", "k=2"}, 1},
      {"key only after the first header", {"[A]", "k=1"}, "", "k", false, {"[A]", "k=1"}, {}},
      {"lines before the first header", {"; c", "", "a=1", "junk", "=x", "[A]", "b=2"}, "", "", true,
       {"; c", "", "", "[A]", "b=2"}, 2},
      {"lines before no header", {"a=1", "b=2"}, "", "", true, {}, 0},
      {"nothing before the first header", {"; c", "[A]", "a=1"}, "", "", false, {"; c", "[A]", "a=1"}, {}},
  };
  for (const Case& c : cases) {
    TINIStringList list = ListOf(c.before);
    EXPECT_EQ(list.DeleteEntry(c.section, c.key), c.deleted) << c.name;
    // Compared for failed deletions too, since these must leave the lines as they were.
    EXPECT_EQ(list.Lines(), c.after) << c.name << ": " << Show(list.Lines());
    if (c.entry_index) {
      EXPECT_EQ(list.FEntryIndex(), *c.entry_index) << c.name;
    }
  }
}

TEST(IniEnsureSection, ReturnsWhereANewEntryGoes) {
  TINIStringList list = ListOf({"x=1", "[A]", "a=1"});
  EXPECT_EQ(list.EnsureSection("a"), 2);
  EXPECT_EQ(list.FCursor(), 2);
  EXPECT_EQ(list.FEntryIndex(), 2);
  EXPECT_EQ(list.Count(), 3) << "nothing added";

  // The empty name stands for the lines above the first header, so new entries go to the top and
  // nothing is added.
  EXPECT_EQ(list.EnsureSection(""), 0);
  EXPECT_EQ(list.FCursor(), 0);
  EXPECT_EQ(list.FEntryIndex(), 2) << "unchanged";

  // The three added lines take indexes 3 to 5. The result is 5, the closing empty line, so an
  // entry inserted there lands between the header and that line.
  EXPECT_EQ(list.EnsureSection("B"), 5);
  EXPECT_EQ(list.Lines(), (Lines{"x=1", "[A]", "a=1", "", "[B]", ""}));
  EXPECT_EQ(list.FCursor(), 5);
  EXPECT_EQ(list.FEntryIndex(), 2) << "unchanged";
}

}  // namespace
