/*
 * Finds the per-window DPI functions of user32 at run time, once each, so the program still starts
 * on systems without them and falls back on values for the whole screen.
 */
#include "app/gdi/dpi.h"

#include "app/gdi/scoped_gdi.h"

namespace wizard {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

// A function of user32 that older systems lack; none there.
template <typename Function>
Function LookUpUser32(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int SystemMetricForDpi(int index, int dpi) {
  static const auto for_dpi = LookUpUser32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (for_dpi) return for_dpi(index, static_cast<UINT>(dpi));
  // The null window makes WindowDpi give the screen's DPI, which the metric belongs to: 17 pixels
  // at 96 become 26 at 144.
  return MulDiv(GetSystemMetrics(index), dpi, WindowDpi(nullptr));
}

int WindowDpi(HWND window) {
  static const auto get_dpi_for_window = LookUpUser32<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi_for_window && window) {
    const UINT dpi = get_dpi_for_window(window);
    // 0 means the window is not valid; the screen's DPI is used then.
    if (dpi != 0) return static_cast<int>(dpi);
  }
  ScopedWindowDC screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace wizard
