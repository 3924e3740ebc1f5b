/*
 * Checks the Lanczos3 weight function against values worked out from its formula, on both sides of
 * zero, at the edge of its support and beyond it.
 */
#include "app/picture/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(Lanczos3, WeightsFollowSincTimesStretchedSincInsideTheSupport) {
  const double pi = std::numbers::pi;
  struct Case {
    double x;
    double weight;
  };
  // At 0.5 the two factors are about 0.637 and 0.955, so the weight is about 0.608.
  const Case cases[] = {
      {0.0, 1.0},
      {1.0, 0.0},
      {-2.0, 0.0},
      {0.5, (std::sin(pi / 2) / (pi / 2)) * (std::sin(pi / 6) / (pi / 6))},
      {-1.5, (std::sin(1.5 * pi) / (1.5 * pi)) * (std::sin(pi / 2) / (pi / 2))},  // negative lobe
      {2.9, (std::sin(2.9 * pi) / (2.9 * pi)) * (std::sin(2.9 * pi / 3) / (2.9 * pi / 3))},
      {3.0, 0.0},
      {-3.5, 0.0},
      {100.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(picture::Lanczos3(c.x), c.weight, 1e-12) << c.x;
  EXPECT_LT(picture::Lanczos3(1.5), 0.0);
  EXPECT_EQ(picture::kLanczos3.support, 3.0);
}

}  // namespace
