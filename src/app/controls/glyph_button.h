#pragma once
// The wizard's speed buttons: flat, owner-drawn buttons showing a glyph and no text. Each
// carries its name as window text and tooltip, so screen readers and mouse users can tell
// what it does, and takes the focus like any button, so Space presses it.

#include <windows.h>

#include <array>

#include "app/wizard/form_layout.h"
#include "app/wizard/scoped_gdi.h"

namespace wizard {

// The glyph bitmaps of the program's resources, each cut into square images: the normal
// image, then the disabled one when there is a second.
class TGlyphImages {
 public:
  // A glyph whose bitmap is missing draws nothing; the button still works.
  explicit TGlyphImages(HINSTANCE instance);
  void Draw(HDC dc, Glyph glyph, bool enabled, const RECT& area) const;

 private:
  std::array<ScopedImageList, static_cast<size_t>(Glyph::Browse) + 1> lists_;
};

HWND CreateGlyphButton(HWND parent, int control_id, const char* name, const PixelRect& place, bool enabled);

// The button's WM_DRAWITEM: a sunken edge while pressed, a raised one while the mouse is
// over it, the glyph, the focus rectangle.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, const TGlyphImages& glyphs, Glyph glyph);

// The tooltips of the form's buttons; the window goes with its owner.
class TToolTips {
 public:
  void Create(HWND owner);
  void Add(HWND tool, const char* text);

 private:
  HWND tips_ = nullptr;
};

}  // namespace wizard
