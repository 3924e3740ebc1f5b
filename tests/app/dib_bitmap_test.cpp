/*
 * Checks the conversions between Image and GDI bitmaps: there and back, from a palette bitmap
 * stored bottom up, through a resampling, and with input that must throw. Most comparisons are of
 * whole images, and Pattern() varies its colours along both axes so that a swapped row, column or
 * channel shows.
 */
#include "app/gdi/dib_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "app/picture/resample.h"

namespace {

using picture::Image;
using picture::Pixel;

Image Pattern(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts keep the low 8 bits: at x = 7, y = 0 the first channel is 280 - 256 = 24.
      image.set(x, y, {static_cast<std::uint8_t>(x * 40 + y), static_cast<std::uint8_t>(y * 9), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return image;
}

TEST(DibBitmap, PictureSurvivesTheWayThroughA24BitDibSection) {
  // Widths that are not a multiple of four make GDI pad the rows.
  for (const auto& [w, h] : {std::pair{1, 1}, {5, 3}, {120, 264}}) {
    // Rows take 3 bytes a pixel, rounded up to 4: width 1 gives 3 bytes and 1 of padding, width 5
    // gives 15 and 1, width 120 gives 360 and none.
    const Image image = Pattern(w, h);
    const wizard::ScopedBitmap bitmap = wizard::BitmapFromImage(image);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap.get(), sizeof info, &info));
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(info.bmWidth, w);
    EXPECT_EQ(info.bmHeight, h);
    EXPECT_EQ(wizard::ImageFromBitmap(bitmap.get()), image) << w << "x" << h;
  }
}

TEST(DibBitmap, SixteenColourBottomUpBitmapComesOutInItsColoursTopRowFirst) {
  // Laid out like the glyph resources: 4 bits per pixel, rows stored from the bottom.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } info{};
  // The positive height makes the rows bottom up; a negative one would put the top row first.
  info.header = {sizeof info.header, 2, 2, 1, 4, BI_RGB, 0, 0, 0, 16, 0};
  info.colours[0] = {255, 0, 255, 0};  // magenta
  info.colours[1] = {255, 0, 0, 0};    // blue
  void* bits = nullptr;
  const wizard::ScopedBitmap bitmap(
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_TRUE(bitmap);
  auto* rows = static_cast<std::uint8_t*>(bits);
  // The high four bits are the left pixel, so 0x10 is colour 1, then colour 0. Two pixels fill one
  // byte, padded to four, which puts the next row at rows[4].
  rows[0] = 0x10;  // bottom row: blue, magenta
  rows[4] = 0x01;  // top row: magenta, blue

  const Image image = wizard::ImageFromBitmap(bitmap.get());
  const Pixel magenta{255, 0, 255};
  // Pixel takes blue first, as RGBQUAD does.
  const Pixel blue{255, 0, 0};
  ASSERT_EQ(image.width(), 2);
  ASSERT_EQ(image.height(), 2);
  EXPECT_EQ(image.at(0, 0), magenta);
  EXPECT_EQ(image.at(1, 0), blue);
  EXPECT_EQ(image.at(0, 1), blue);
  EXPECT_EQ(image.at(1, 1), magenta);
}

TEST(DibBitmap, FitPictureGivesALanczos3ResampledBitmap) {
  const Image original = Pattern(120, 264);
  const wizard::ScopedBitmap fitted = wizard::FitPicture(original, 152, 367);
  // The expected image comes from the same resampler, so this checks the filter and size chosen,
  // not the resampling itself.
  EXPECT_EQ(wizard::ImageFromBitmap(fitted.get()), picture::Resample(original, 152, 367, picture::kLanczos3));
}

TEST(DibBitmap, FailuresThrow) {
  EXPECT_THROW(wizard::FitPicture(Image(), 10, 10), std::invalid_argument);
  EXPECT_THROW(wizard::FitPicture(Pattern(4, 4), 0, 10), std::invalid_argument);
  EXPECT_THROW(wizard::BitmapFromImage(Image()), std::invalid_argument);
  // A resource that cannot be loaded is a runtime_error, unlike the bad arguments above.
  EXPECT_THROW(wizard::LoadBitmapImage(GetModuleHandleA(nullptr), 999), std::runtime_error);
}

}  // namespace
