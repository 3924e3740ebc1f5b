/*
 * Turns the list a user gives for items or preference sets into choices, and checks the message a
 * bad word gets. ChooseItems picks from the items a pack provides, while ChooseSets finds sets on
 * an in-memory disk and ticks entries among those it returns. Both results hold a value or a
 * message, so the tests check ok() before they read value().
 */
#include "install/session/choice_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/memory_platform.h"

namespace {

using testing::HasSubstr;

ItemSet Items(std::initializer_list<Item> items) {
  ItemSet set;
  for (Item item : items) set.insert(item);
  return set;
}

// The word "none" adds no item but does not shut out the words beside it, so "none,preferences"
// still chooses Preferences.
TEST(ChooseItems, NamesAllAndNoneInAnyCase) {
  const ItemSet provided = Items({Item::Help, Item::Templates, Item::Preferences});
  const struct {
    const char* list;
    ItemSet chosen;
  } cases[] = {
      {"all", provided},
      {"ALL", provided},
      {"", ItemSet()},
      {"none", ItemSet()},
      {" Help , templates ", Items({Item::Help, Item::Templates})},
      {"none,preferences", Items({Item::Preferences})},
  };
  for (const auto& c : cases) {
    const auto chosen = ChooseItems(c.list, provided);
    ASSERT_TRUE(chosen.ok()) << c.list << ": " << chosen.message();
    EXPECT_EQ(chosen.value(), c.chosen) << c.list;
  }
}

TEST(ChooseItems, AnUnknownWordOrAnItemThePackLacksIsAFailure) {
  const ItemSet provided = Items({Item::Help});
  EXPECT_THAT(ChooseItems("help,pictures", provided).message(),
              HasSubstr("unknown item 'pictures' (help, manual, templates, reports, preferences, all, none)"));
  // "manual" is a known word, so the message blames the pack instead of listing the words allowed.
  EXPECT_THAT(ChooseItems("manual", provided).message(), HasSubstr("the pack provides no manual"));
}

TEST(ChooseSets, TicksTheDefaultsAllNoneOrTheNamedSets) {
  testing_support::MemoryPlatform fs;
  fs.SetUserName("me");
  fs.AddFile("C:\\IDE\\Preferences\\Default\\A.ini", "[General]\r\nName=Alpha\r\n");
  fs.AddFile("C:\\IDE\\Preferences\\me\\B.ini", "[General]\r\nName=Beta\r\n");
  fs.AddFile("C:\\elsewhere.ini", "");
  const auto ticks = [&](const char* list) {
    std::vector<std::string> ticked;
    const auto chosen = ChooseSets(list, "C:\\IDE", fs);
    EXPECT_TRUE(chosen.ok()) << list << ": " << chosen.message();
    // ASSERT_TRUE needs a function that returns void, so this lambda leaves by hand before value()
    // is read on a failure.
    if (!chosen.ok()) return ticked;
    for (const PreferenceSetEntry& e : chosen.value().entries)
      if (e.checked) ticked.push_back(e.name);
    return ticked;
  };
  EXPECT_EQ(ticks("default"), std::vector<std::string>{"Alpha"});
  EXPECT_EQ(ticks("All"), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_TRUE(ticks("none").empty());
  // A set outside the IDE folder is named by its path and gets an entry under that path; "All"
  // above does not reach it.
  EXPECT_EQ(ticks("Beta, C:\\elsewhere.ini"), (std::vector<std::string>{"Beta", "C:\\elsewhere.ini"}));
  EXPECT_THAT(ChooseSets("Gamma", "C:\\IDE", fs).message(), HasSubstr("no preference set is named 'Gamma'"));
}

}  // namespace
