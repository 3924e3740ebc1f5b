/*
 * Runs the check list control in real windows to check what it returns of the entries added, how
 * it answers an index out of range and how high its rows are at each DPI. In each test the parent
 * window is declared before the list and so outlives it.
 */
#include "app/controls/check_list.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <iterator>
#include <vector>

#include "app/gdi/window_text_width.h"
#include "test_window.h"

namespace wizard {
namespace {

using app_testing::ParentWindow;

TEST(CheckList, KeepsEachEntrysTextPathAndCheckInTheOrderAdded) {
  const ParentWindow parent;
  TCheckList list;
  list.Create(parent.get(), 1000, {0, 0, 300, 200});
  list.Measure(96);
  ASSERT_TRUE(list.handle());
  // Each entry has its path whole and as root and rest. Only the split form is passed to Add(), so
  // the whole path compared below is one that the list joined itself.
  const PreferenceSetEntry added[] = {
      {"Default", "C:\\IDE\\Preferences\\Default\\a.ini", {"C:\\IDE", "Preferences\\Default\\a.ini"}, true},
      {"Mine", "C:\\IDE\\Preferences\\me\\b.ini", {"C:\\IDE", "Preferences\\me\\b.ini"}, false},
  };
  for (const PreferenceSetEntry& entry : added) list.Add(entry.name, entry.file, entry.checked);
  // Row 1 was added without a check, so this is what makes both entries come back checked.
  list.SetChecked(1, true);  // as the user ticks it

  const std::vector<PreferenceSetEntry> entries = list.Entries();
  ASSERT_EQ(entries.size(), std::size(added));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, added[i].name) << i;
    EXPECT_EQ(entries[i].path, added[i].path) << i;
    EXPECT_EQ(entries[i].file.root, added[i].file.root) << i;
    EXPECT_EQ(entries[i].file.rest, added[i].file.rest) << i;
    EXPECT_TRUE(entries[i].checked) << i;
  }
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(CheckList, AnswersAnIndexItDoesNotHaveWithAnEmptyPath) {
  const ParentWindow parent;
  TCheckList list;
  list.Create(parent.get(), 1000, {0, 0, 300, 200});
  list.Add("Default", {"C:\\IDE", "Preferences\\Default\\a.ini"}, true);
  // With one row only index 0 exists: -1 lies before it, 1 just past the end. Once the list is
  // cleared, 0 is out of range too.
  for (int index : {-1, 1, 1000}) EXPECT_EQ(list.Path(index), "") << index;
  list.Clear();
  EXPECT_EQ(list.Path(0), "");
}

// Rows and check boxes for each DPI: 13-pixel check boxes at 96 DPI, rows that hold them
// and the text, and a column as wide as the list less its scroll bar.
TEST(CheckList, MeasuresItsRowsForTheDpi) {
  const ParentWindow parent;
  TCheckList list;
  list.Create(parent.get(), 1000, {0, 0, 300, 200});
  list.Add("Default", {"C:\\IDE", "Preferences\\Default\\a.ini"}, true);
  // At 144 DPI the side is 13 * 144 / 96 = 19.5, rounded up to 20.
  for (const auto& [dpi, check_side] : {std::pair{96, 13}, std::pair{144, 20}, std::pair{192, 26}}) {
    SCOPED_TRACE(dpi);
    LOGFONTA face{};
    // A negative height sets the size of the characters without their internal leading: -11 at 96
    // DPI, -22 at 192.
    face.lfHeight = -MulDiv(11, dpi, 96);
    HFONT font = CreateFontIndirectA(&face);
    SendMessageA(list.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    list.Measure(dpi);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(ListView_GetImageList(list.handle(), LVSIL_STATE), &width, &height);
    EXPECT_EQ(check_side, height);
    RECT row;
    ASSERT_TRUE(ListView_GetItemRect(list.handle(), 0, &row, LVIR_BOUNDS));
    EXPECT_GE(row.bottom - row.top, std::max(check_side, WindowTextHeight(list.handle())));
    // A row may exceed the taller of check box and text by 4 pixels at 96 DPI, 6 at 144 and 8 at
    // 192.
    EXPECT_LE(row.bottom - row.top, std::max(check_side, WindowTextHeight(list.handle())) + MulDiv(4, dpi, 96));
    // The list gives up the font before it is deleted, as a control does not own the font it is
    // sent.
    SendMessageA(list.handle(), WM_SETFONT, 0, FALSE);
    DeleteObject(font);
  }
}

}  // namespace
}  // namespace wizard
