#include "app/gdi/window_text_width.h"

#include "app/gdi/scoped_gdi.h"

namespace wizard {

int WindowTextWidth(HWND window, std::string_view text) {
  const ScopedWindowDC dc(window);
  if (!dc.get()) return 0;
  const auto font = window ? reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)) : nullptr;
  const ScopedSelection selection(dc.get(), font);
  SIZE size{};
  if (!GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

}  // namespace wizard
