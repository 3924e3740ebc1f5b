#pragma once
// Widths of texts as a window draws them, in the window's own font.

#include <windows.h>

#include <string_view>

namespace wizard {

// The width in pixels of text in the font of window (WM_GETFONT), or in the system font
// when the window has none set or there is no window.
int WindowTextWidth(HWND window, std::string_view text);

}  // namespace wizard
