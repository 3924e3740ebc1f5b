/*
 * Measures text in a window's own font, through a DC held for the life of the measure; without a
 * DC the sizes are 0.
 */
#include "app/gdi/window_text_width.h"

namespace wizard {

namespace {

HFONT FontOf(HWND window) {
  // A control answers null when it uses the system font, which a fresh DC already has selected.
  return window ? reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)) : nullptr;
}

}  // namespace

WindowTextMeasure::WindowTextMeasure(HWND window) : dc_(window), font_(dc_.get(), dc_.get() ? FontOf(window) : nullptr) {}

int WindowTextMeasure::Width(std::string_view text) const { return dc_.get() ? DcTextWidth(dc_.get(), text) : 0; }

int WindowTextMeasure::LineHeight() const {
  TEXTMETRICA metrics{};
  if (!dc_.get() || !GetTextMetricsA(dc_.get(), &metrics)) return 0;
  return metrics.tmHeight + metrics.tmExternalLeading;
}

int DcTextWidth(HDC dc, std::string_view text) {
  SIZE size{};
  return GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size) ? size.cx : 0;
}

}  // namespace wizard
