#pragma once
// A plain 24-bit picture in memory, laid out like a top-down Windows DIB without row
// padding: blue, green, red per pixel, rows from top to bottom.

#include <cstdint>
#include <vector>

namespace picture {

struct Pixel {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

class Image {
 public:
  Image() = default;
  // A black picture; a size of 0 in either direction makes a picture without pixels.
  // Throws std::invalid_argument for a negative size.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return bytes_.empty(); }

  Pixel at(int x, int y) const;
  void set(int x, int y, Pixel p);

  // The pixels as BGR bytes, width * 3 per row, no padding.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace picture
