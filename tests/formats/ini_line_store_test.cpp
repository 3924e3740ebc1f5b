#include "formats/ini_line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ini_string_list.h"

namespace {

std::string KeyNumber(int i) { return "Key" + std::to_string(i); }

TEST(KeySlots, FindsNothingBeforeTheFirstKey) {
  const ini::KeySlots slots;
  EXPECT_EQ(slots.Find("Language"), nullptr);
  EXPECT_EQ(slots.Find(""), nullptr);
}

// Enough keys to grow the table several times: every key must still be found with its own
// number, and keys that were never added must not be.
TEST(KeySlots, KeepsEveryKeyAcrossGrowth) {
  ini::KeySlots slots;
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(slots.Add(KeyNumber(i), static_cast<size_t>(i)));
  for (int i = 0; i < 5000; ++i) {
    const size_t* number = slots.Find(KeyNumber(i));
    ASSERT_NE(number, nullptr) << KeyNumber(i);
    EXPECT_EQ(*number, static_cast<size_t>(i));
  }
  for (int i = 5000; i < 5100; ++i) EXPECT_EQ(slots.Find(KeyNumber(i)), nullptr) << KeyNumber(i);
}

TEST(KeySlots, AddKeepsTheFirstNumberAndSetReplacesIt) {
  ini::KeySlots slots;
  EXPECT_TRUE(slots.Add("Language", 1));
  EXPECT_FALSE(slots.Add("Language", 2));
  EXPECT_EQ(*slots.Find("Language"), 1u);
  slots.Set("Language", 7);
  EXPECT_EQ(*slots.Find("Language"), 7u);
  slots.Set("Font", 3);  // a key not kept yet is added
  EXPECT_EQ(*slots.Find("Font"), 3u);
  EXPECT_EQ(*slots.Find("Language"), 7u);
}

// Keys are compared as they stand: letter case, blanks and an empty key each count.
TEST(KeySlots, TellsKeysApartByEveryCharacter) {
  ini::KeySlots slots;
  const std::string keys[] = {"key", "Key", "KEY", "key ", " key", "", std::string("k\0y", 3), "kez"};
  for (size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(slots.Add(keys[i], i)) << i;
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(*slots.Find(keys[i]), i) << i;
}

TEST(KeySlots, RenumberChangesEveryNumber) {
  ini::KeySlots slots;
  for (int i = 0; i < 100; ++i) slots.Add(KeyNumber(i), static_cast<size_t>(i));
  slots.Renumber([](size_t n) { return 99 - n; });
  for (int i = 0; i < 100; ++i) EXPECT_EQ(*slots.Find(KeyNumber(i)), static_cast<size_t>(99 - i));
}

// Loaded lines are views into the text, inserted ones copies of their own: a copy of the
// store must own its own copies, so that erasing or replacing them in one store leaves the
// other's lines as they were (the sanitizers see any block freed twice or read after).
TEST(LineStore, CopyKeepsItsOwnInsertedLines) {
  ini::LineStore original;
  original.Assign("first\r\nsecond\r\n");
  original.Insert(1, "inserted line that is longer than a short string");
  original.Insert(3, "");
  ini::LineStore copy = original;
  original.Erase(0, original.Count());
  original.Insert(0, "other");
  EXPECT_EQ(copy.Copy(), (std::vector<std::string>{"first", "inserted line that is longer than a short string",
                                                   "second", ""}));
  EXPECT_EQ(original.Copy(), std::vector<std::string>{"other"});
  copy = original;
  EXPECT_EQ(copy.Copy(), std::vector<std::string>{"other"});
}

// Far more inserts than the room left after a load: the store grows and keeps every line
// in order.
TEST(LineStore, KeepsEveryLineAcrossGrowth) {
  ini::LineStore store;
  store.Assign("a\nb");
  std::vector<std::string> expected = {"a", "b"};
  for (int i = 0; i < 1000; ++i) {
    const int at = (i * 7) % (store.Count() + 1);
    store.Insert(at, KeyNumber(i));
    expected.insert(expected.begin() + at, KeyNumber(i));
  }
  EXPECT_EQ(store.Copy(), expected);
}

TEST(SectionIndex, KnowsOnlyTheSectionsGatheredAndTellsNoCase) {
  ini::LineStore lines;
  lines.Assign("[A]\nk=1\n[B]\n");
  ini::SectionIndex index;
  EXPECT_EQ(index.Known("A"), nullptr);
  index.Places(lines, "a");
  ASSERT_NE(index.Known("A"), nullptr);
  EXPECT_EQ(index.Known("A")->Headers(), std::vector<int>{0});
  EXPECT_EQ(index.Known("B"), nullptr);
  index.Forget();
  EXPECT_EQ(index.Known("A"), nullptr);
}

// FindSection after a read that gathered the section's places stands where a scan stands,
// also after writes that moved the section or added the one it looks for.
TEST(SectionIndex, FindSectionThroughTheIndexStandsWhereTheScanStands) {
  const std::string text = "; top\r\n[Other]\r\nx=1\r\n[Prefs]\r\nk=1\r\n[prefs]\r\nm=2\r\n";
  TINIStringList indexed;
  indexed.SetText(text);
  for (const char* key : {"k", "new", "m", "other"}) {
    indexed.ReadSectionValue("Prefs", key, "");
    indexed.WriteValue("Prefs", key, "v");
    indexed.WriteValue("Other", key, "w");  // above Prefs: moves its header down
    TINIStringList scanned;
    scanned.SetText(indexed.Text());
    for (const char* section : {"Prefs", "PREFS", "Other", "Missing"}) {
      indexed.ReadSectionValue(section, key, "");
      EXPECT_EQ(indexed.FindSection(section), scanned.FindSection(section)) << section;
      EXPECT_EQ(indexed.FCursor(), scanned.FCursor()) << section;
      EXPECT_EQ(indexed.FEntryIndex(), scanned.FEntryIndex()) << section;
    }
  }
}

}  // namespace
