// The glyph buttons at each DPI: the glyph drawn for the DPI, and a focus cue that shows
// around the glyph without covering any of it.

#include "app/controls/glyph_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/gdi/dpi.h"
#include "app/gdi/scoped_gdi.h"
#include "app/resources/resource_ids.h"
#include "test_window.h"

namespace wizard {
namespace {

using app_testing::ParentWindow;

// The button drawn on a bitmap of its size; its pixels, row by row.
std::vector<COLORREF> DrawnButton(HWND button, const TGlyphImages& glyphs, Glyph glyph, int dpi, UINT state,
                                  const RECT& area) {
  const ScopedWindowDC screen(nullptr);
  const ScopedMemoryDC dc(CreateCompatibleDC(screen.get()));
  const ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), area.right, area.bottom));
  const ScopedSelection selection(dc.get(), bitmap.get());
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hwndItem = button;
  item.hDC = dc.get();
  item.rcItem = area;
  DrawGlyphButton(item, glyphs, glyph, dpi);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < area.bottom; ++y)
    for (int x = 0; x < area.right; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  return pixels;
}

TEST(GlyphButton, TheFocusCueShowsAroundTheGlyphAndLeavesItWhole) {
  const ParentWindow parent;
  HWND button = CreateGlyphButton(parent.get(), 1000, "Browse", {0, 0, 30, 30}, true);
  ASSERT_TRUE(button);
  for (const int dpi : {96, 120, 144, 192}) {
    const TGlyphImages glyphs(GetModuleHandleA(nullptr), dpi);
    // The page buttons and the browse button, the smallest, in their design sizes.
    for (const auto& [glyph, width, height] : {std::tuple{Glyph::Next, 53, 34}, std::tuple{Glyph::Browse, 26, 24}}) {
      SCOPED_TRACE(testing::Message() << dpi << " DPI, glyph " << static_cast<int>(glyph));
      const RECT area{0, 0, Scale(width, dpi), Scale(height, dpi)};
      const RECT place = glyphs.Place(glyph, area);
      ASSERT_EQ(Scale(GLYPH_SIZE, dpi), place.right - place.left) << "a glyph drawn for the DPI";
      const auto plain = DrawnButton(button, glyphs, glyph, dpi, 0, area);
      const auto focused = DrawnButton(button, glyphs, glyph, dpi, ODS_FOCUS, area);
      int cue_pixels = 0;
      for (int y = 0; y < area.bottom; ++y) {
        for (int x = 0; x < area.right; ++x) {
          const size_t at = static_cast<size_t>(y * area.right + x);
          const POINT p{x, y};
          if (PtInRect(&place, p)) {
            EXPECT_EQ(plain[at], focused[at]) << "the cue covers the glyph at " << x << ", " << y;
          } else if (plain[at] != focused[at]) {
            ++cue_pixels;
          }
        }
      }
      EXPECT_GT(cue_pixels, 2 * (place.right - place.left)) << "no visible cue";
    }
  }
  DestroyWindow(button);
}

}  // namespace
}  // namespace wizard
