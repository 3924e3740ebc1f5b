// The progress text of page 4: its lines, their marks, what it copies, how far it scrolls
// sideways, and what it draws.

#include "app/controls/progress_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gdi/scoped_gdi.h"
#include "app/gdi/window_text_width.h"
#include "test_window.h"

namespace wizard {
namespace {

using app_testing::ParentWindow;

class ProgressTextTest : public testing::Test {
 protected:
  ProgressTextTest() {
    text.Create(parent.get(), 1000, {0, 0, 300, 120});
    text.Measure(96);
  }

  std::string Clipboard() const {
    std::string copied;
    if (!OpenClipboard(parent.get())) return "(the clipboard could not be opened)";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      copied = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return copied;
  }

  const ParentWindow parent;
  TProgressText text;
};

TEST_F(ProgressTextTest, KeepsItsLinesWithTheirMarksAndTheNewestInView) {
  // A failure wider than the list, so that the list scrolls sideways as well.
  const std::string wide_failure = "Copy failed: no disk " + std::string(200, 'x');
  const std::vector<ProgressLine> first{{"C:\\IDE\\Deutsch.lang", false}, {wide_failure, true}};
  text.AddLines(first);
  std::vector<ProgressLine> more;
  for (int i = 0; i < 150; ++i) more.push_back({"line " + std::to_string(i), i % 50 == 0});
  text.AddLines(more);

  ASSERT_EQ(152, text.Count());
  EXPECT_EQ(wide_failure, text.Line(1));
  EXPECT_EQ("line 149", text.Line(151));
  for (int i : {0, 2, 3, 51, 52, 151}) EXPECT_EQ(i == 1 || i == 2 || i == 52 || i == 102, text.IsFailure(i)) << i;
  EXPECT_TRUE(text.Text().starts_with("C:\\IDE\\Deutsch.lang\r\n" + wide_failure + "\r\nline 0\r\n"));
  EXPECT_TRUE(text.Text().ends_with("\r\nline 149"));

  HWND list = text.handle();
  const auto top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  const auto line_height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  RECT client;
  GetClientRect(list, &client);
  ASSERT_GT(line_height, 0);
  EXPECT_GT(top, 100);
  EXPECT_GE(top + client.bottom / line_height, 151) << "the newest line is out of view";

  // Another line in a batch of its own stays in view too.
  text.AddLines(std::vector<ProgressLine>{{"newest", false}});
  const auto top_after = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  GetClientRect(list, &client);
  EXPECT_GE(top_after + client.bottom / line_height, 152) << "the newest line is out of view";
}

// Lines that come one by one, as a run's lines come, after one that makes the list scroll
// sideways too: each newest one is in view when it arrives.
TEST_F(ProgressTextTest, EachNewLineComesIntoViewWhenItArrives) {
  HWND list = text.handle();
  const auto line_height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(line_height, 0);
  for (int i = 0; i < 12; ++i) {
    const std::string line = i == 0 ? "Refused: " + std::string(200, 'x') : "C:\\IDE\\file" + std::to_string(i);
    text.AddLines(std::vector<ProgressLine>{{line, i == 0}});
    RECT client;
    GetClientRect(list, &client);
    const auto top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_GE(top + client.bottom / line_height - 1, i) << "line " << i << " is out of view";
  }
}

TEST_F(ProgressTextTest, CopiesTheSelectedLinesOrElseAll) {
  const std::vector<ProgressLine> lines{{"first", false}, {"second", true}, {"third", false}};
  text.AddLines(lines);
  HWND list = text.handle();
  SendMessageA(list, WM_COPY, 0, 0);
  EXPECT_EQ("first\r\nsecond\r\nthird", Clipboard());

  SendMessageA(list, LB_SETSEL, TRUE, 1);
  SendMessageA(list, WM_COPY, 0, 0);
  EXPECT_EQ("second", Clipboard());

  // Ctrl+A, as the keyboard's state shows it to the list.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(list, WM_KEYDOWN, 'A', 0);
  SendMessageA(list, WM_KEYDOWN, 'C', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(3, SendMessageA(list, LB_GETSELCOUNT, 0, 0));
  EXPECT_EQ("first\r\nsecond\r\nthird", Clipboard());
}

// A name from the pack or the record holding a line break would pass for a line of its own
// in what the user copies: it shows, and copies, escaped on its one line.
TEST_F(ProgressTextTest, ALineHoldingControlCharactersShowsThemEscapedOnItsLine) {
  text.AddLines(std::vector<ProgressLine>{{"C:\\IDE\\a\rCopied\r\nb\x1B.txt", false}, {"next", true}});
  ASSERT_EQ(2, text.Count());
  EXPECT_EQ("C:\\IDE\\a\\x0DCopied\\x0D\\x0Ab\\x1B.txt", text.Line(0));
  EXPECT_FALSE(text.IsFailure(0));
  SendMessageA(text.handle(), WM_COPY, 0, 0);
  EXPECT_EQ("C:\\IDE\\a\\x0DCopied\\x0D\\x0Ab\\x1B.txt\r\nnext", Clipboard());
}

TEST_F(ProgressTextTest, ScrollsSidewaysToSentencesButNotToPathsThatGiveWay) {
  HWND list = text.handle();
  const std::string path = "C:\\" + std::string(200, 'p') + "\\" + std::string(100, 'q') + "\\name.txt";
  text.AddLines(std::vector<ProgressLine>{{path, false}});
  const auto after_path = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
  EXPECT_LT(after_path, WindowTextWidth(list, path) / 4);

  const std::string sentence = "Copy failed: " + path + " - the disk is full";
  text.AddLines(std::vector<ProgressLine>{{sentence, true}});
  EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), WindowTextWidth(list, sentence));
}

// Draws one line as the list would have it drawn, on white, and tells which of its pixels
// are not white.
std::vector<bool> Drawn(const TProgressText& text, int index, RECT area) {
  const ScopedWindowDC screen(nullptr);
  const ScopedMemoryDC dc(CreateCompatibleDC(screen.get()));
  const ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), area.right, area.bottom));
  const ScopedSelection selection(dc.get(), bitmap.get());
  const ScopedSelection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(text.handle(), WM_GETFONT, 0, 0)));
  const RECT all{0, 0, area.right, area.bottom};
  FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = text.handle();
  item.hDC = dc.get();
  item.rcItem = area;
  text.Draw(item);
  std::vector<bool> inked;
  for (int y = 0; y < area.bottom; ++y)
    for (int x = 0; x < area.right; ++x) inked.push_back((GetPixel(dc.get(), x, y) & 0xFFFFFF) != 0xFFFFFF);
  return inked;
}

TEST_F(ProgressTextTest, AFailureLineCarriesTheErrorSignAndOthersDoNot) {
  text.AddLines(std::vector<ProgressLine>{{"fine", false}, {"failed", true}});
  const int height = static_cast<int>(SendMessageA(text.handle(), LB_GETITEMHEIGHT, 0, 0));
  const RECT area{0, 0, 200, height};
  const auto sign_inked = [&](const std::vector<bool>& inked) {
    // The sign sits in the first 2 + 16 pixels of the line.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 18; ++x)
        if (inked[static_cast<size_t>(y * area.right + x)]) return true;
    return false;
  };
  EXPECT_FALSE(sign_inked(Drawn(text, 0, area)));
  EXPECT_TRUE(sign_inked(Drawn(text, 1, area)));
}

}  // namespace
}  // namespace wizard
