#pragma once
// Sizes of texts as a window draws them, in the window's own font.

#include <windows.h>

#include <string_view>

#include "app/gdi/scoped_gdi.h"

namespace wizard {

// A DC of the window with the window's font (WM_GETFONT) selected, or the system font when
// the window has none set or there is no window; for many measures in a row.
class WindowTextMeasure {
 public:
  explicit WindowTextMeasure(HWND window);
  WindowTextMeasure(const WindowTextMeasure&) = delete;
  WindowTextMeasure& operator=(const WindowTextMeasure&) = delete;

  // Pixels; 0 without a DC.
  int Width(std::string_view text) const;
  // A line of text, with the space the font keeps between lines.
  int LineHeight() const;

 private:
  ScopedWindowDC dc_;
  ScopedSelection font_;
};

// The width of text in a DC's current font.
int DcTextWidth(HDC dc, std::string_view text);

inline int WindowTextWidth(HWND window, std::string_view text) { return WindowTextMeasure(window).Width(text); }
inline int WindowTextHeight(HWND window) { return WindowTextMeasure(window).LineHeight(); }

}  // namespace wizard
