#pragma once
// A window's place in pixels, relative to its parent's client area.

namespace wizard {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace wizard
