#pragma once
// The form is laid out in design units of a screen at 120 pixels per inch; every size goes
// through Scale once, with the DPI of the window it ends up on.

#include <windows.h>

#include "app/window/pixel_rect.h"

namespace wizard {

inline constexpr int kDesignDpi = 120;

// The window's DPI: GetDpiForWindow where the system has it (Windows 10 1607 on), else the
// screen DC's LOGPIXELSY, which older systems scale every window to.
int WindowDpi(HWND window);

inline int Scale(int design_units, int dpi) { return MulDiv(design_units, dpi, kDesignDpi); }
inline PixelRect Scale(const PixelRect& design, int dpi) {
  return {Scale(design.left, dpi), Scale(design.top, dpi), Scale(design.width, dpi), Scale(design.height, dpi)};
}

// A system metric (SM_CXVSCROLL...) as the system gives it to a window of that DPI:
// GetSystemMetricsForDpi where the system has it (Windows 10 1607 on), else the metric of
// the system's DPI scaled.
int SystemMetricForDpi(int index, int dpi);

// A size the system gives in pixels at 96 DPI (a check box's 13), at the DPI.
inline int FromSystemBase(int pixels_at_96, int dpi) { return MulDiv(pixels_at_96, dpi, 96); }

}  // namespace wizard
