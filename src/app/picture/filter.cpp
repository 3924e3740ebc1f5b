/*
 * Computes the Lanczos weight of a sample from its distance, as the product of two sincs.
 */
#include "app/picture/filter.h"

#include <cmath>
#include <numbers>

namespace picture {

namespace {

double Sinc(double x) {
  // The limit at 0, where the division below would give NaN.
  if (x == 0.0) return 1.0;
  const double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

}  // namespace

double Lanczos3(double distance) {
  if (std::abs(distance) >= 3.0) return 0.0;
  return Sinc(distance) * Sinc(distance / 3.0);
}

}  // namespace picture
