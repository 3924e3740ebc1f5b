/*
 * Checks Resample on small synthetic pictures whose right result can be reasoned out: flat
 * colours, mirrored pairs, single edges, checkerboards. Make paints a source from a function of
 * the position, and the tests compare the result with a picture painted the same way or look at
 * its range of levels through GreenRange. No stored reference pictures are needed, so a change to
 * the filter's arithmetic is judged by these properties alone.
 */
#include "app/picture/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

using picture::Image;
using picture::kLanczos3;
using picture::Pixel;
using picture::Resample;

// The largest step overshoot of Lanczos3 along one axis, as a share of the step: the
// negative lobes of a sample between two source pixels add up to a little under this.
constexpr double kAxisOvershoot = 0.118;

struct Size {
  int width;
  int height;
};

Image Make(Size size, const std::function<Pixel(int, int)>& colour) {
  Image image(size.width, size.height);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) image.set(x, y, colour(x, y));
  return image;
}

// With all three channels equal, the green level that GreenRange reads speaks for the whole pixel.
Pixel Grey(int level) {
  const auto v = static_cast<std::uint8_t>(level);
  return {v, v, v};
}

// Something with no symmetry and every channel different.
Pixel Busy(int x, int y) {
  // The remainders make neighbouring pixels jump: in the first row the first channel goes from 222
  // at x = 6 to 3 at x = 7.
  return {static_cast<std::uint8_t>((x * 37 + y * 11) % 256), static_cast<std::uint8_t>((x * x + 3 * y) % 256),
          static_cast<std::uint8_t>((x * y * 7 + 90) % 256)};
}

Image MirrorLeftRight(const Image& image) {
  return Make({image.width(), image.height()}, [&](int x, int y) { return image.at(image.width() - 1 - x, y); });
}

// Smallest and largest green level of the picture.
std::pair<int, int> GreenRange(const Image& image) {
  // The bounds start crossed, so the first pixel sets both; a picture without pixels would give
  // back 255 and 0.
  int lo = 255;
  int hi = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      lo = std::min<int>(lo, image.at(x, y).green);
      hi = std::max<int>(hi, image.at(x, y).green);
    }
  }
  return {lo, hi};
}

struct Resize {
  Size from;
  Size to;
};

// Covers a single source pixel, equal sizes, shrinking, enlarging, one axis shrunk while the other
// grows, and everything brought down to one pixel.
const Resize kResizes[] = {
    {{1, 1}, {7, 5}},     {{16, 9}, {16, 9}},  {{16, 9}, {5, 3}},     {{16, 9}, {40, 30}},
    {{7, 7}, {3, 20}},    {{120, 264}, {1, 1}}, {{120, 264}, {156, 371}}, {{120, 264}, {96, 211}},
};

TEST(Resample, FlatColourStaysExactlyFlatAtAnySize) {
  const Pixel colour{12, 130, 250};
  for (const Resize& r : kResizes) {
    // The weights of each sample must add up to one, also at the borders, where part of the filter
    // falls outside the picture. If they added up to 1.01, the level 250 would come out as 252 or
    // more.
    const Image out = Resample(Make(r.from, [&](int, int) { return colour; }), r.to.width, r.to.height, kLanczos3);
    ASSERT_EQ(out.width(), r.to.width);
    ASSERT_EQ(out.height(), r.to.height);
    EXPECT_EQ(out, Make(r.to, [&](int, int) { return colour; })) << r.to.width << "x" << r.to.height;
  }
}

TEST(Resample, SameSizeKeepsEveryPixel) {
  const Image source = Make({23, 17}, Busy);
  // At equal sizes each sample falls on a source pixel, where Lanczos3 gives that pixel the weight
  // 1 and those at distances 1 and 2 the weight 0.
  EXPECT_EQ(Resample(source, 23, 17, kLanczos3), source);
}

TEST(Resample, MirroredSourceGivesMirroredResultSoNothingShifts) {
  const Image source = Make({21, 13}, Busy);
  for (const Resize& r : kResizes) {
    const Image out = Resample(source, r.to.width, r.to.height, kLanczos3);
    const Image mirrored = Resample(MirrorLeftRight(source), r.to.width, r.to.height, kLanczos3);
    const Image expected = MirrorLeftRight(out);
    for (std::size_t i = 0; i < out.bytes().size(); ++i) {
      // One level of difference is allowed because the same weights added in the opposite order
      // can round differently. The bytes are promoted to int before the subtraction, so a negative
      // difference does not wrap.
      ASSERT_LE(std::abs(mirrored.bytes()[i] - expected.bytes()[i]), 1)
          << r.to.width << "x" << r.to.height << " byte " << i;
    }
  }
}

TEST(Resample, StepEdgeRingsOnlyWithinTheLanczos3Bound) {
  constexpr int lo = 60;
  constexpr int hi = 190;
  // 0.118 x 130 + 1 is 16.34, cut to 16: levels from 44 to 206 pass. The added 1 leaves room for
  // rounding.
  const int allowed = static_cast<int>(kAxisOvershoot * (hi - lo) + 1);
  struct Case {
    bool across;  // edge across the rows (vertical edge) or across the columns
    Size from;
    Size to;
    bool rings;  // enlarging puts samples between source pixels, where Lanczos3 rings
  };
  const Case cases[] = {
      {true, {10, 4}, {37, 4}, true},   {true, {10, 4}, {80, 9}, true}, {true, {40, 6}, {13, 3}, false},
      {false, {5, 10}, {5, 37}, true},  {false, {6, 40}, {4, 13}, false},
  };
  for (const Case& c : cases) {
    const Image source = Make(c.from, [&](int x, int y) {
      // The low half comes first on either axis: with a width of 10, columns 0 to 4 are 60 and
      // columns 5 to 9 are 190. The corner checks below depend on this order.
      return Grey((c.across ? x < c.from.width / 2 : y < c.from.height / 2) ? lo : hi);
    });
    const Image out = Resample(source, c.to.width, c.to.height, kLanczos3);
    const auto [min, max] = GreenRange(out);
    EXPECT_GE(min, lo - allowed) << c.to.width << "x" << c.to.height;
    EXPECT_LE(max, hi + allowed) << c.to.width << "x" << c.to.height;
    if (c.rings) {
      // Proves that the negative lobes are at work; a filter without them, such as a linear one,
      // would stay between 60 and 190 and still meet the two bounds above.
      EXPECT_TRUE(min < lo && max > hi) << c.to.width << "x" << c.to.height;
    }
    // Three source pixels away from the edge the levels are untouched.
    EXPECT_EQ(out.at(0, 0), Grey(lo));
    EXPECT_EQ(out.at(c.to.width - 1, c.to.height - 1), Grey(hi));
  }
}

TEST(Resample, CheckerboardCornersRingNoMoreThanBothAxesTogether) {
  constexpr int lo = 40;
  constexpr int hi = 210;
  // Where two edges meet, each axis may overshoot at once.
  const int allowed = static_cast<int>(2 * kAxisOvershoot * (1 + kAxisOvershoot) * (hi - lo) + 1);
  // Squares of 8 pixels make a 4 x 4 board, with inner corners where an edge across and an edge
  // down meet.
  const Image board = Make({32, 32}, [](int x, int y) { return Grey(((x / 8 + y / 8) % 2) ? hi : lo); });
  for (const Size to : {Size{100, 77}, Size{45, 45}, Size{11, 19}}) {
    const auto [min, max] = GreenRange(Resample(board, to.width, to.height, kLanczos3));
    EXPECT_GE(min, lo - allowed) << to.width << "x" << to.height;
    EXPECT_LE(max, hi + allowed) << to.width << "x" << to.height;
  }
}

TEST(Resample, HalvingAFinePatternAveragesItInsteadOfAliasing) {
  const Image board = Make({40, 40}, [](int x, int y) { return Grey(((x + y) % 2) ? 255 : 0); });
  // Each result pixel covers 2 x 2 source pixels, two of 0 and two of 255, whose mean is 127.5;
  // the bounds leave a few levels around it.
  const auto [min, max] = GreenRange(Resample(board, 20, 20, kLanczos3));
  // Without widening the filter, the samples would land on single pixels: 0 or 255.
  EXPECT_GE(min, 120);
  EXPECT_LE(max, 135);
}

TEST(Resample, RejectsASourceWithoutPixelsAndAnEmptyDestination) {
  EXPECT_THROW(Resample(Image(), 10, 10, kLanczos3), std::invalid_argument);
  EXPECT_THROW(Resample(Image(0, 5), 10, 10, kLanczos3), std::invalid_argument);
  // This source is valid, so only the destination size can cause the exceptions below.
  const Image source(4, 4);
  for (const Size to : {Size{0, 4}, Size{4, 0}, Size{-1, 4}, Size{4, -3}}) {
    EXPECT_THROW(Resample(source, to.width, to.height, kLanczos3), std::invalid_argument)
        << to.width << "x" << to.height;
  }
}

}  // namespace
