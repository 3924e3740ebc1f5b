// The frames the form paints on itself in place of panel windows: each bevel, ring by ring,
// and each colour where its panel window would have painted it.

#include "app/wizard/form_frames.h"

#include <gtest/gtest.h>

#include "app/gdi/dpi.h"
#include "app/gdi/scoped_gdi.h"

namespace wizard {
namespace {

TEST(DrawFrames, PaintsTheBevelsAndColoursOfThePanelsTheyStandFor) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF black = GetSysColor(COLOR_WINDOWTEXT);
  for (const int dpi : {96, kDesignDpi, 192}) {
    SCOPED_TRACE(testing::Message() << dpi << " DPI");
    const int width = Scale(kFormClientSize.width, dpi);
    const int height = FittedClientHeight(width, dpi);
    const auto places = PlaceInWindows(width, height, dpi);
    const ScopedWindowDC screen(nullptr);
    const ScopedMemoryDC dc(CreateCompatibleDC(screen.get()));
    const ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    const ScopedSelection selection(dc.get(), bitmap.get());
    DrawFrames(dc.get(), places, dpi);
    const auto pixel = [&](int x, int y) { return GetPixel(dc.get(), x, y); };

    // The form's raised bevel of one design unit at its edge.
    const int form_bevel = Scale(1, dpi);
    EXPECT_EQ(highlight, pixel(0, height / 2));
    EXPECT_EQ(highlight, pixel(width / 2, form_bevel - 1));
    EXPECT_EQ(shadow, pixel(width - 1, height / 2));
    EXPECT_EQ(shadow, pixel(width / 2, height - form_bevel));
    EXPECT_EQ(face, pixel(form_bevel, height / 2));

    // The picture's black panel in its lowered bevel of two units.
    const PixelRect& left = places[static_cast<size_t>(Index(ControlId::LeftPanel))];
    const int picture_bevel = Scale(2, dpi);
    ASSERT_GT(picture_bevel, 1);
    for (int ring = 0; ring < picture_bevel; ++ring) {
      EXPECT_EQ(shadow, pixel(left.left + ring, left.top + left.height / 2)) << ring;
      EXPECT_EQ(shadow, pixel(left.left + left.width / 2, left.top + ring)) << ring;
      EXPECT_EQ(highlight, pixel(left.left + left.width - 1 - ring, left.top + left.height / 2)) << ring;
      EXPECT_EQ(highlight, pixel(left.left + left.width / 2, left.top + left.height - 1 - ring)) << ring;
    }
    EXPECT_EQ(black, pixel(left.left + picture_bevel, left.top + left.height / 2));
    EXPECT_EQ(face, pixel(left.left - 1, left.top + left.height / 2));

    // Between the panels on the right, the plain face.
    const PixelRect& pages = places[static_cast<size_t>(Index(ControlId::PageControl))];
    EXPECT_EQ(face, pixel(pages.left + 1, pages.top + 1));
    EXPECT_EQ(face, pixel(pages.left - 1, pages.top + pages.height / 2));
  }
}

}  // namespace
}  // namespace wizard
