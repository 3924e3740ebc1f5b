#pragma once
// Reconstruction filters for the resampler.

namespace picture {

struct Filter {
  // The weight of a source sample at this distance (in source pixels at scale 1) from
  // the point being reconstructed; 0 from the support on.
  double (*weight)(double distance);
  double support;
};

// sinc(x) * sinc(x / 3) inside |x| < 3: sharp, with a small, bounded ringing at edges.
double Lanczos3(double distance);

inline constexpr Filter kLanczos3{Lanczos3, 3.0};

}  // namespace picture
