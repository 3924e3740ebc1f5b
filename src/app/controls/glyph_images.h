#pragma once
// The glyph bitmaps of the program's resources at the size drawn for a DPI, each cut into
// square images: the normal image, then the disabled one when there is a second.

#include <windows.h>

#include <array>

#include "app/controls/glyph.h"
#include "app/gdi/scoped_gdi.h"

namespace wizard {

class TGlyphImages {
 public:
  TGlyphImages() = default;  // no glyphs: every button draws none
  // Each glyph at the largest size drawn for it that is not above GLYPH_SIZE scaled to the
  // DPI, or its smallest when all are. A glyph whose bitmaps are missing draws nothing; the
  // button still works.
  TGlyphImages(HINSTANCE instance, int dpi);

  void Draw(HDC dc, Glyph glyph, bool enabled, const RECT& area) const;
  // Where Draw puts the glyph in the area: centred, at its size; empty for a missing glyph.
  RECT Place(Glyph glyph, const RECT& area) const;
  // The side of the glyph's images in pixels; 0 for a missing glyph.
  int Side(Glyph glyph) const;

 private:
  HIMAGELIST List(Glyph glyph) const { return lists_[static_cast<size_t>(glyph)].get(); }

  std::array<ScopedImageList, static_cast<size_t>(Glyph::Browse) + 1> lists_;
};

}  // namespace wizard
