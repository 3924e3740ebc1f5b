#pragma once
// The wizard's speed buttons: flat, owner-drawn buttons showing a glyph and no text. Each
// carries its name as window text and tooltip, so screen readers and mouse users can tell
// what it does, and takes the focus like any button, so Space presses it.

#include <windows.h>

#include "app/controls/glyph.h"
#include "app/controls/glyph_images.h"
#include "app/window/pixel_rect.h"

namespace wizard {

HWND CreateGlyphButton(HWND parent, int control_id, const char* name, const PixelRect& place, bool enabled);

// The button's WM_DRAWITEM: a sunken edge while pressed, a raised one while the mouse is
// over it, the glyph, the focus rectangle.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, const TGlyphImages& glyphs, Glyph glyph);

}  // namespace wizard
