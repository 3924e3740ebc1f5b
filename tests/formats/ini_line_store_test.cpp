#include "formats/ini_line_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/ini_string_list.h"

namespace {

std::string KeyNumber(int i) { return "Key" + std::to_string(i); }

// The keys by number, as the section index reads them from its lines: the table keeps none.
struct NumberedKeys final : ini::KeySlots::Keys {
  explicit NumberedKeys(std::vector<std::string> keys = {}) : by_number(std::move(keys)) {}
  std::string_view Of(size_t number) const override { return by_number.at(number); }
  std::vector<std::string> by_number;
};

// Keys given at once, as lines of a section: their hashes, and their keys by line.
std::vector<size_t> AddAll(ini::KeySlots& slots, const std::vector<std::string>& keys) {
  std::vector<size_t> hashes;
  for (const std::string& key : keys) hashes.push_back(ini::KeySlots::Hash(key));
  return slots.AddAll(hashes, NumberedKeys(keys));
}

TEST(KeySlots, FindsNothingBeforeTheFirstKey) {
  ini::KeySlots slots;
  const NumberedKeys none;
  EXPECT_EQ(slots.Find("Language", none), std::nullopt);
  EXPECT_EQ(slots.Find("", none), std::nullopt);
  slots.Erase("Language", none);
  EXPECT_EQ(slots.Find("Language", none), std::nullopt);
}

// A section's keys at once, then many more one by one, so that the table grows several
// times past the room it was made with: every key must still be found with its own
// number, and keys that were never added must not be.
TEST(KeySlots, KeepsEveryKeyAcrossGrowth) {
  ini::KeySlots slots;
  NumberedKeys keys;
  for (int i = 0; i < 3000; ++i) keys.by_number.push_back(KeyNumber(i));
  EXPECT_EQ(AddAll(slots, keys.by_number), std::vector<size_t>{});
  for (int i = 3000; i < 20000; ++i) {
    keys.by_number.push_back(KeyNumber(i));
    slots.Set(KeyNumber(i), static_cast<size_t>(i), keys);
  }
  for (int i = 0; i < 20000; ++i) EXPECT_EQ(slots.Find(KeyNumber(i), keys), static_cast<size_t>(i));
  for (int i = 20000; i < 20100; ++i) EXPECT_EQ(slots.Find(KeyNumber(i), keys), std::nullopt);
}

// Of a key given several times the last counts, and is told as given more than once;
// keys are compared as they stand: letter case, blanks and an empty key each count.
TEST(KeySlots, AddAllKeepsTheLastOfEachKeyAndTellsKeysApartByEveryCharacter) {
  ini::KeySlots slots;
  const NumberedKeys keys({"key", "Key", "KEY", "key", "key ", " key", "", std::string("k\0y", 3), "kez", "Key", ""});
  std::vector<size_t> twice = AddAll(slots, keys.by_number);
  std::sort(twice.begin(), twice.end());
  EXPECT_EQ(twice, (std::vector<size_t>{3, 9, 10}));
  const size_t kept[] = {3, 9, 2, 3, 4, 5, 10, 7, 8, 9, 10};
  for (size_t i = 0; i < keys.by_number.size(); ++i)
    EXPECT_EQ(slots.Find(keys.by_number[i], keys), kept[i]) << i;
  NumberedKeys moved = keys;
  moved.by_number.resize(71);
  moved.by_number[70] = "Key";
  slots.Set("Key", 70, moved);
  EXPECT_EQ(slots.Find("Key", moved), 70u);
  EXPECT_EQ(slots.Find("key", moved), 3u);
}

// Equal keys that many others push along the same stretch of the table: the last one
// still wins however far its key lies from where it began.
TEST(KeySlots, AddAllFindsTheLastOfEqualKeysAmongMany) {
  ini::KeySlots slots;
  NumberedKeys keys;
  for (int i = 0; i < 100000; ++i) keys.by_number.push_back(KeyNumber(i % 70000));
  std::vector<size_t> twice = AddAll(slots, keys.by_number);
  std::sort(twice.begin(), twice.end());
  std::vector<size_t> expected;
  for (size_t i = 70000; i < 100000; ++i) expected.push_back(i);
  EXPECT_EQ(twice, expected);
  for (int i = 0; i < 70000; ++i)
    ASSERT_EQ(slots.Find(KeyNumber(i), keys), static_cast<size_t>(i < 30000 ? 70000 + i : i)) << i;
}

// An erased key is gone while the keys that lay beyond it on its probe stay found; a key
// set and erased over and over, each time with a new number as an undo and a merge give
// it, must neither fill the table with erased positions (a probe would never end) nor
// lose another key.
TEST(KeySlots, ErasedKeysAreGoneAndTheirPositionsServeAgain) {
  ini::KeySlots slots;
  NumberedKeys keys;
  for (int i = 0; i < 100; ++i) keys.by_number.push_back(KeyNumber(i));
  AddAll(slots, keys.by_number);
  for (int i = 0; i < 100; i += 2) slots.Erase(KeyNumber(i), keys);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(slots.Find(KeyNumber(i), keys), i % 2 ? std::optional<size_t>(i) : std::nullopt) << i;
  for (int round = 0; round < 5000; ++round) {
    const std::string key = KeyNumber(round % 3 == 0 ? 0 : 1000 + round);
    keys.by_number.push_back(key);
    slots.Set(key, keys.by_number.size() - 1, keys);
    ASSERT_EQ(slots.Find(key, keys), keys.by_number.size() - 1) << round;
    slots.Erase(key, keys);
    ASSERT_EQ(slots.Find(key, keys), std::nullopt) << round;
  }
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(slots.Find(KeyNumber(i), keys), i % 2 ? std::optional<size_t>(i) : std::nullopt) << i;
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

// The header lines noted at the load let the index pass over other sections unread: it
// must gather the very places that a read of every line gathers, for a section that
// stands twice, one with a key line that reads as a header, and one that is missing.
TEST(SectionIndex, GathersTheSamePlacesWithTheHeadersNotedAtTheLoad) {
  const std::string text =
      "k=top\n[A]\na=1\n [x=2\n[b]\nb=1\n\n[ B ]\nc=1\n[A] \na=2\nd=3\n[C\ne=1\n";
  ini::LineStore loaded;
  loaded.Assign(text);
  ASSERT_NE(loaded.LoadedHeaders(), nullptr);
  EXPECT_EQ(*loaded.LoadedHeaders(), (std::vector<int>{1, 4, 7, 9, 12}));
  ini::LineStore edited;
  edited.Assign(text);
  edited.Insert(edited.Count(), "");
  edited.Erase(edited.Count() - 1, edited.Count());
  ASSERT_EQ(edited.LoadedHeaders(), nullptr);
  ASSERT_EQ(edited.Copy(), loaded.Copy());
  for (const char* section : {"A", "b", "C", "Missing", ""}) {
    const ini::SectionPlaces noted(loaded, section);
    const ini::SectionPlaces read(edited, section);
    EXPECT_EQ(noted.Headers(), read.Headers()) << section;
    EXPECT_EQ(noted.WalkEnd(), read.WalkEnd()) << section;
    for (const char* key : {"k", "a", "[x", "b", "c", "d", "e"}) {
      EXPECT_EQ(noted.FirstKeyLine(loaded, key), read.FirstKeyLine(edited, key)) << section << " " << key;
      ini::SectionPlaces noted_dropped = noted;
      ini::SectionPlaces read_dropped = read;
      EXPECT_EQ(noted_dropped.DropSingle(loaded, key), read_dropped.DropSingle(edited, key)) << section << " " << key;
    }
  }
  EXPECT_EQ(ini::SectionPlaces(loaded, "A").FirstKeyLine(loaded, "d"), 11);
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

// Deletes and values that grow or shrink by lines among the many key lines of a large
// section, then new keys below the header: each moves the key lines above it, which the
// index seeks from its last slot back, each step twice as far. The key lines edited have
// 2^j key lines, or one more or less, at or above them, where such a search turns. After
// every edit the text is what the same edit makes of a list gathered afresh, and every
// key reads as there.
TEST(SectionIndex, FollowsEditsAmidManyKeys) {
  std::string text = "[Other]\r\nKey5=other\r\n[Prefs]\r\n";
  for (int i = 0; i < 2000; ++i) text += KeyNumber(i) + "=" + std::to_string(i) + "\r\n";
  std::vector<std::string> edits;
  for (int power = 1; power < 2000; power *= 2)
    for (const int above : {power - 1, power, power + 1})
      if (above > 0 && (edits.empty() || edits.back() != KeyNumber(above - 1))) edits.push_back(KeyNumber(above - 1));
  for (int step = 0; step < 10; ++step) edits.push_back("New" + std::to_string(step));
  const auto edit = [&edits](TINIStringList& list, size_t step) {
    if (step % 3 == 0 && edits[step].starts_with("Key"))
      EXPECT_TRUE(list.DeleteEntry("Prefs", edits[step])) << edits[step];
    else
      list.WriteValue("Prefs", edits[step], step % 3 == 1 ? "one\r\ntwo\r\nthree" : "single");
  };
  TINIStringList followed;
  followed.SetText(text);
  for (size_t step = 0; step < edits.size(); ++step) {
    edit(followed, step);
    TINIStringList fresh;
    fresh.SetText(text);
    edit(fresh, step);
    text = fresh.Text();
    ASSERT_EQ(followed.Text(), text) << "after " << edits[step];
    for (size_t read = 0; read <= step; ++read)
      ASSERT_EQ(followed.FindSectionValue("Prefs", edits[read]), fresh.FindSectionValue("Prefs", edits[read]))
          << edits[read] << " after " << edits[step];
    for (int i = 0; i < 2000; i += 97)
      ASSERT_EQ(followed.FindSectionValue("Prefs", KeyNumber(i)), fresh.FindSectionValue("Prefs", KeyNumber(i)))
          << KeyNumber(i) << " after " << edits[step];
  }
}

}  // namespace
