#include "app/controls/check_list.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace wizard {
namespace {

// A hidden top-level window for the list to live in.
class ParentWindow {
 public:
  ParentWindow()
      : window_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr)) {}
  ~ParentWindow() { DestroyWindow(window_); }
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

TEST(CheckList, KeepsEachEntrysTextPathAndCheckInTheOrderAdded) {
  const ParentWindow parent;
  TCheckList list;
  list.Create(parent.get(), 1000, {0, 0, 300, 200}, 16);
  ASSERT_TRUE(list.handle());
  const PreferenceSetEntry added[] = {
      {"Default", "C:\\IDE\\Preferences\\Default\\a.ini", true},
      {"Mine", "C:\\IDE\\Preferences\\me\\b.ini", false},
  };
  for (const PreferenceSetEntry& entry : added) list.Add(entry.name, entry.path, entry.checked);
  list.SetChecked(1, true);  // as the user ticks it

  const std::vector<PreferenceSetEntry> entries = list.Entries();
  ASSERT_EQ(entries.size(), std::size(added));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, added[i].name) << i;
    EXPECT_EQ(entries[i].path, added[i].path) << i;
    EXPECT_TRUE(entries[i].checked) << i;
  }
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(CheckList, AnswersAnIndexItDoesNotHaveWithAnEmptyPath) {
  const ParentWindow parent;
  TCheckList list;
  list.Create(parent.get(), 1000, {0, 0, 300, 200}, 16);
  list.Add("Default", "C:\\IDE\\Preferences\\Default\\a.ini", true);
  for (int index : {-1, 1, 1000}) EXPECT_EQ(list.Path(index), "") << index;
  list.Clear();
  EXPECT_EQ(list.Path(0), "");
}

}  // namespace
}  // namespace wizard
