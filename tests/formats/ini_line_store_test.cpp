#include "formats/ini_line_store.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
