/*
 * Keeps a run's lines in an owner-drawn list box, which holds both the strings and, as item data,
 * the failure flags; the object itself keeps only the measures. Create comes first, then Measure,
 * which sets the DPI, icon and row height that drawing uses. AddLines stores escaped lines and
 * widens the scroll extent, and Draw reads each line back and fits it to the visible width. A
 * subclass hook on the list catches the copy keys and the context menu, which end in Copy or
 * SelectAll.
 */
#include "app/controls/progress_text.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "app/controls/progress_line.h"
#include "app/gdi/dpi.h"
#include "app/gdi/system_icon.h"
#include "app/gdi/window_text_width.h"
#include "app/window/child_window.h"
#include "app/window/clipboard.h"
#include "app/window/subclass.h"
#include "common/display_text.h"

namespace wizard {

namespace {

// The commands start at 1 because TrackPopupMenu returns 0 when the menu is dismissed without a
// choice.
constexpr UINT kCopyCommand = 1;
constexpr UINT kSelectAllCommand = 2;

// In pixels at 96 DPI: the sign is a small icon, with a margin before it and a gap after.
constexpr int kSign = 16;
constexpr int kMargin = 2;
constexpr int kGap = 4;

std::string JoinLines(const TProgressText& text, const std::vector<int>& indexes) {
  std::string joined;
  for (int index : indexes) {
    if (!joined.empty()) joined += "\r\n";
    joined += text.Line(index);
  }
  return joined;
}

}  // namespace

void TProgressText::Create(HWND parent, int control_id, const PixelRect& place) {
  list_ = CreateChildWindow(parent, control_id, place,
                            {.window_class = "LISTBOX",
                             .style = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                      LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                             .ex_style = WS_EX_CLIENTEDGE});
  // The hook gets this object's address, so the object must stay where it is for as long as the
  // list receives messages.
  if (list_) Subclass(list_, CopyKeys, this);
}

void TProgressText::Measure(int dpi) {
  if (!list_) return;
  // Set before anything below is measured: Extent and TextLeft read dpi_.
  dpi_ = dpi;
  const int sign = FromSystemBase(kSign, dpi);
  failure_icon_ = SystemIconAt(IDI_ERROR, sign);
  const WindowTextMeasure measure(list_);
  // The taller of text and sign, plus a scaled pixel above and below: at 144 DPI a 20-pixel text
  // line gives max(20, 24) + 2 * 2 = 28.
  const int height = std::max(measure.LineHeight(), sign) + 2 * FromSystemBase(1, dpi);
  SendMessageA(list_, LB_SETITEMHEIGHT, 0, height);
  // Starts again from 0, since a smaller font or DPI may have made the widest line narrower.
  extent_ = 0;
  for (int i = 0; i < Count(); ++i) extent_ = std::max(extent_, Extent(Line(i), measure));
  SendMessageA(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent_), 0);
  InvalidateRect(list_, nullptr, TRUE);
}

void TProgressText::Clear() {
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  extent_ = 0;
  SendMessageA(list_, LB_SETHORIZONTALEXTENT, 0, 0);
}

void TProgressText::AddLines(std::span<const ProgressLine> lines) {
  if (!list_ || lines.empty()) return;
  // One repaint for the lot, however many lines came together.
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  const WindowTextMeasure measure(list_);
  for (const ProgressLine& line : lines) {
    // A name from the pack or the record may hold a line break, which would pass for a line
    // of its own in what the user copies.
    const std::string shown = display::Escaped(line.text);
    const LRESULT index = SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    // A negative index is the list's error, such as no memory; that line is left out and the
    // others still go in.
    if (index < 0) continue;
    // The item data is where IsFailure finds the flag again, so the text needs no mark of its own.
    SendMessageA(list_, LB_SETITEMDATA, static_cast<WPARAM>(index), line.failure ? 1 : 0);
    // Adding can only widen the extent, so the lines already in the list need no new measuring;
    // Clear and Measure are what bring it down.
    extent_ = std::max(extent_, Extent(shown, measure));
  }
  SendMessageA(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent_), 0);
  SendMessageA(list_, LB_SETTOPINDEX, static_cast<WPARAM>(Count() - 1), 0);
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

int TProgressText::Count() const {
  const LRESULT count = list_ ? SendMessageA(list_, LB_GETCOUNT, 0, 0) : 0;
  // LB_GETCOUNT answers -1 on error, which counts as no lines.
  return count > 0 ? static_cast<int>(count) : 0;
}

std::string TProgressText::Line(int index) const {
  const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  // One more than the length, for the terminator LB_GETTEXT writes; the resize below drops it.
  // "abc" takes a buffer of 4 and ends at size 3.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied =
      SendMessageA(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

bool TProgressText::IsFailure(int index) const {
  // An index out of range gives LB_ERR (-1), which is not 1 and so reads as no failure.
  return SendMessageA(list_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) == 1;
}

std::string TProgressText::Text() const {
  std::vector<int> all(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) all[static_cast<size_t>(i)] = i;
  return JoinLines(*this, all);
}

std::string TProgressText::SelectedText() const {
  const LRESULT count = SendMessageA(list_, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return {};
  std::vector<int> selected(static_cast<size_t>(count));
  SendMessageA(list_, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(selected.data()));
  return JoinLines(*this, selected);
}

int TProgressText::TextLeft() const {
  // Each part is scaled and rounded by itself, as Draw does when it places the sign: 2 + 16 + 4 =
  // 22 at 96 DPI, 3 + 24 + 6 = 33 at 144.
  return FromSystemBase(kMargin, dpi_) + FromSystemBase(kSign, dpi_) + FromSystemBase(kGap, dpi_);
}

int TProgressText::Extent(const std::string& line, const WindowTextMeasure& measure) const {
  // At 96 DPI a line that can shrink to 100 pixels needs 22 + 100 + 2 = 124.
  return TextLeft() + NarrowestWidth(line, [&](std::string_view s) { return measure.Width(s); }) +
         FromSystemBase(kMargin, dpi_);
}

void TProgressText::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.itemID == static_cast<UINT>(-1)) return;  // an empty list has no line to draw
  const int index = static_cast<int>(item.itemID);
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // The whole row is filled first, as the text is drawn with a transparent background and would
  // otherwise lie over the row's former content.
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (IsFailure(index) && failure_icon_) {
    const int sign = FromSystemBase(kSign, dpi_);
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - sign) / 2;
    DrawIconEx(dc, item.rcItem.left + FromSystemBase(kMargin, dpi_), top, failure_icon_.get(), sign, sign, 0,
               nullptr, DI_NORMAL);
  }
  // A path gives way to the width in view, not to the width the longest line scrolls to.
  RECT client;
  GetClientRect(list_, &client);
  // A client area 324 pixels wide at 96 DPI leaves 324 - 22 - 2 = 300 for the text.
  const int width = client.right - TextLeft() - FromSystemBase(kMargin, dpi_);
  // Measured in the DC that draws the text, so the shortened path fits in the font actually used.
  const std::string shown = ShownLine(Line(index), width, [dc](std::string_view s) { return DcTextWidth(dc, s); });
  RECT text = item.rcItem;
  text.left += TextLeft();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // Comes last, because DrawFocusRect inverts the pixels already there.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void TProgressText::Copy() const {
  const std::string selected = SelectedText();
  // With nothing selected, the whole text is copied.
  CopyToClipboard(list_, selected.empty() ? Text() : selected);
}

void TProgressText::SelectAll() const {
  // An empty list would make the last index -1, hence the test.
  if (Count() > 0) SendMessageA(list_, LB_SELITEMRANGEEX, 0, static_cast<LPARAM>(Count() - 1));
}

bool TProgressText::HandleCopyKeys(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COPY:
      Copy();
      return true;
    case WM_KEYDOWN:
      // GetKeyState is negative while the key is down, so any key without Ctrl is left to the
      // list.
      if (GetKeyState(VK_CONTROL) >= 0) return false;
      // Letter keys arrive as the codes of their capitals, whatever Shift or Caps Lock say.
      if (wparam == 'C' || wparam == VK_INSERT) {
        Copy();
        return true;
      }
      if (wparam == 'A') {
        SelectAll();
        return true;
      }
      return false;
    case WM_CONTEXTMENU: {
      // The casts to short keep the sign: a screen left of or above the primary one has negative
      // coordinates.
      POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (lparam == -1) {  // from the keyboard: at the list's corner
        at = {0, 0};
        ClientToScreen(list_, &at);
      }
      HMENU menu = CreatePopupMenu();
      if (!menu) return true;
      AppendMenuA(menu, MF_STRING, kCopyCommand, "&Copy\tCtrl+C");
      AppendMenuA(menu, MF_STRING, kSelectAllCommand, "Select &all\tCtrl+A");
      // TPM_RETURNCMD hands the choice back here instead of sending WM_COMMAND to the list.
      const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, list_, nullptr);
      DestroyMenu(menu);
      if (chosen == kCopyCommand) Copy();
      if (chosen == kSelectAllCommand) SelectAll();
      return true;
    }
    default:
      return false;
  }
}

std::optional<LRESULT> TProgressText::CopyKeys(HWND, UINT message, WPARAM wparam, LPARAM lparam, void* self) {
  // A handled message gets the result 0; an empty optional marks one that HandleCopyKeys left
  // alone. The pointer is the one Create passed.
  if (static_cast<TProgressText*>(self)->HandleCopyKeys(message, wparam, lparam)) return 0;
  return std::nullopt;
}

}  // namespace wizard
