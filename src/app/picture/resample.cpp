#include "app/picture/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace picture {

namespace {

struct Tap {
  int index;
  float weight;
};

// For each destination index along one axis: the source indices it reads and their
// weights, which add up to 1 so flat areas keep their exact level.
class Contributions {
 public:
  Contributions(int source_size, int destination_size, const Filter& filter) {
    const double scale = static_cast<double>(destination_size) / source_size;
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double radius = filter.support * stretch;
    starts_.reserve(static_cast<std::size_t>(destination_size) + 1);
    for (int i = 0; i < destination_size; ++i) {
      starts_.push_back(taps_.size());
      // Pixel centres line up, so the picture neither shifts nor loses its border.
      const double centre = (i + 0.5) / scale - 0.5;
      const int first = static_cast<int>(std::ceil(centre - radius));
      const int last = static_cast<int>(std::floor(centre + radius));
      double sum = 0.0;
      for (int j = first; j <= last; ++j) {
        const double w = filter.weight((centre - j) / stretch);
        if (w == 0.0) continue;
        sum += w;
        const int index = std::clamp(j, 0, source_size - 1);
        if (taps_.size() > starts_.back() && taps_.back().index == index) {
          taps_.back().weight += static_cast<float>(w);
        } else {
          taps_.push_back({index, static_cast<float>(w)});
        }
      }
      for (std::size_t t = starts_.back(); t < taps_.size(); ++t) {
        taps_[t].weight = static_cast<float>(taps_[t].weight / sum);
      }
    }
    starts_.push_back(taps_.size());
  }

  std::span<const Tap> of(int i) const {
    return std::span(taps_).subspan(starts_[i], starts_[i + 1] - starts_[i]);
  }

 private:
  std::vector<Tap> taps_;
  std::vector<std::size_t> starts_;
};

// std::clamp(std::lround(v), 0, 255) without a library call per byte, which took a quarter
// of the whole resampling: halves round away from zero, as lround does.
std::uint8_t ToByte(float v) {
  if (!(v >= 0.5f)) return 0;
  if (v >= 254.5f) return 255;
  const int whole = static_cast<int>(v);
  return static_cast<std::uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

}  // namespace

Image Resample(const Image& source, int width, int height, const Filter& filter) {
  if (source.empty()) throw std::invalid_argument("cannot resample a picture without pixels");
  if (width < 1 || height < 1) throw std::invalid_argument("cannot resample to an empty size");

  const Contributions columns(source.width(), width, filter);
  const Contributions rows(source.height(), height, filter);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;

  // The rows pass keeps fractions and overshoot, so the columns pass does not add
  // rounding on top of rounding; only the final bytes are clamped.
  std::vector<float> across(stride * static_cast<std::size_t>(source.height()));
  const std::uint8_t* in = source.bytes().data();
  const std::size_t in_stride = static_cast<std::size_t>(source.width()) * 3;
  for (int y = 0; y < source.height(); ++y) {
    const std::uint8_t* in_row = in + y * in_stride;
    float* out = &across[y * stride];
    for (int x = 0; x < width; ++x, out += 3) {
      // Sums held apart from the output: stores through a float pointer among byte
      // reads would make the compiler reload them after every tap.
      float blue = 0.0f, green = 0.0f, red = 0.0f;
      for (const Tap& tap : columns.of(x)) {
        const std::uint8_t* p = in_row + static_cast<std::size_t>(tap.index) * 3;
        blue += tap.weight * p[0];
        green += tap.weight * p[1];
        red += tap.weight * p[2];
      }
      out[0] = blue;
      out[1] = green;
      out[2] = red;
    }
  }

  Image result(width, height);
  std::vector<float> sums(stride);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (const Tap& tap : rows.of(y)) {
      const float* row = &across[static_cast<std::size_t>(tap.index) * stride];
      for (std::size_t i = 0; i < stride; ++i) sums[i] += tap.weight * row[i];
    }
    std::uint8_t* out = &result.bytes()[y * stride];
    for (std::size_t i = 0; i < stride; ++i) out[i] = ToByte(sums[i]);
  }
  return result;
}

}  // namespace picture
