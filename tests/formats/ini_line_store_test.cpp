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

std::vector<std::string_view> Views(const std::vector<std::string>& keys) { return {keys.begin(), keys.end()}; }

// A section's keys at once, then many more one by one, so that the table grows several
// times past the room it was made with: every key must still be found with its own
// number, and keys that were never added must not be.
TEST(KeySlots, KeepsEveryKeyAcrossGrowth) {
  ini::KeySlots slots;
  std::vector<std::string> first;
  for (int i = 0; i < 3000; ++i) first.push_back(KeyNumber(i));
  EXPECT_EQ(slots.AddAll(Views(first)), std::vector<bool>(3000, true));
  for (int i = 3000; i < 20000; ++i) slots.Set(KeyNumber(i), static_cast<size_t>(i));
  for (int i = 0; i < 20000; ++i) {
    const size_t* number = slots.Find(KeyNumber(i));
    ASSERT_NE(number, nullptr) << KeyNumber(i);
    EXPECT_EQ(*number, static_cast<size_t>(i));
  }
  for (int i = 20000; i < 20100; ++i) EXPECT_EQ(slots.Find(KeyNumber(i)), nullptr) << KeyNumber(i);
}

// Of a key given on several lines the first counts, and the numbers count the first lines
// only; keys are compared as they stand: letter case, blanks and an empty key each count.
TEST(KeySlots, AddAllKeepsTheFirstLineOfEachKeyAndTellsKeysApartByEveryCharacter) {
  ini::KeySlots slots;
  const std::vector<std::string> keys = {"key", "Key", "KEY", "key", "key ", " key", "", std::string("k\0y", 3),
                                         "kez", "Key", ""};
  EXPECT_EQ(slots.AddAll(Views(keys)),
            (std::vector<bool>{true, true, true, false, true, true, true, true, true, false, false}));
  const size_t numbers[] = {0, 1, 2, 0, 3, 4, 5, 6, 7, 1, 5};
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(*slots.Find(keys[i]), numbers[i]) << i;
  slots.Set("Key", 70);
  EXPECT_EQ(*slots.Find("Key"), 70u);
  EXPECT_EQ(*slots.Find("key"), 0u);
}

// Equal keys that many others push along the same stretch of the table: the first line
// still wins however far its key lies from where it began.
TEST(KeySlots, AddAllFindsTheFirstOfEqualKeysAmongMany) {
  ini::KeySlots slots;
  std::vector<std::string> keys;
  for (int i = 0; i < 100000; ++i) keys.push_back(KeyNumber(i % 70000));
  const std::vector<bool> first = slots.AddAll(Views(keys));
  for (int i = 0; i < 100000; ++i) {
    ASSERT_EQ(first[static_cast<size_t>(i)], i < 70000) << i;
    ASSERT_EQ(*slots.Find(keys[static_cast<size_t>(i)]), static_cast<size_t>(i % 70000)) << i;
  }
}

TEST(KeySlots, RenumberChangesEveryNumber) {
  ini::KeySlots slots;
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back(KeyNumber(i));
  slots.AddAll(Views(keys));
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
