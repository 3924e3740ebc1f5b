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

// The button's WM_DRAWITEM at the form's DPI: a sunken edge while pressed, a raised one
// while the mouse is over it, the glyph, and the focus rectangle around the glyph.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, const TGlyphImages& glyphs, Glyph glyph, int dpi);

// The focus rectangle of a button with the glyph at `glyph`: clear of the glyph, so the
// cue never hides part of it, and inside the button's edge.
RECT FocusCue(const RECT& glyph, const RECT& button, int dpi);

}  // namespace wizard
