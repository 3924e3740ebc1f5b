/*
 * Pins down the memory layout of a picture, which code that reads its raw bytes relies on, and how
 * sizes of zero or less are treated.
 */
#include "app/picture/image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using picture::Image;
using picture::Pixel;

TEST(Image, StartsBlackWithTightBgrRowsFromTheTop) {
  Image image(3, 2);
  EXPECT_EQ(image.width(), 3);
  EXPECT_EQ(image.height(), 2);
  EXPECT_FALSE(image.empty());
  // 3 x 2 pixels of 3 bytes make 18, so no row is padded to a multiple of four.
  EXPECT_EQ(image.bytes(), std::vector<std::uint8_t>(18, 0));

  image.set(1, 1, Pixel{10, 20, 30});
  EXPECT_EQ(image.at(1, 1), (Pixel{10, 20, 30}));
  EXPECT_EQ(image.bytes()[(1 * 3 + 1) * 3 + 0], 10);  // blue first
  EXPECT_EQ(image.bytes()[(1 * 3 + 1) * 3 + 2], 30);
  EXPECT_EQ(image.at(0, 0), Pixel{});
}

TEST(Image, ZeroInEitherDirectionHasNoPixels) {
  for (const auto& [w, h] : {std::pair{0, 0}, {5, 0}, {0, 5}}) {
    const Image image(w, h);
    EXPECT_TRUE(image.empty()) << w << "x" << h;
    // One zero clears both sizes, so a 5 x 0 picture equals a default one.
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.height(), 0);
    EXPECT_EQ(image, Image());
  }
}

TEST(Image, NegativeSizeThrows) {
  EXPECT_THROW(Image(-1, 4), std::invalid_argument);
  EXPECT_THROW(Image(4, -1), std::invalid_argument);
}

}  // namespace
