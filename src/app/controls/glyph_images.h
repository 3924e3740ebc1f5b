#pragma once
// The glyph bitmaps of the program's resources, each cut into square images: the normal
// image, then the disabled one when there is a second.

#include <windows.h>

#include <array>

#include "app/controls/glyph.h"
#include "app/gdi/scoped_gdi.h"

namespace wizard {

class TGlyphImages {
 public:
  // A glyph whose bitmap is missing draws nothing; the button still works.
  explicit TGlyphImages(HINSTANCE instance);
  void Draw(HDC dc, Glyph glyph, bool enabled, const RECT& area) const;

 private:
  std::array<ScopedImageList, static_cast<size_t>(Glyph::Browse) + 1> lists_;
};

}  // namespace wizard
