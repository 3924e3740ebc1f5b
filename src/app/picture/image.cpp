/*
 * Allocates the pixel bytes and maps x and y to an offset in them.
 */
#include "app/picture/image.h"

#include <cstddef>
#include <stdexcept>

namespace picture {

Image::Image(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  // Both sizes stay 0, so a 0 x 5 picture equals a default one.
  if (width == 0 || height == 0) return;
  width_ = width;
  height_ = height;
  bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
}

Pixel Image::at(int x, int y) const {
  // No bounds check: x and y must lie inside the picture. At width 4, pixel (1, 2) starts at byte
  // (2 * 4 + 1) * 3 = 27.
  const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

void Image::set(int x, int y, Pixel pixel) {
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  p[0] = pixel.blue;
  p[1] = pixel.green;
  p[2] = pixel.red;
}

}  // namespace picture
