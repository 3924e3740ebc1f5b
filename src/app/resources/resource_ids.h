#pragma once
// Resource numbers of Setup.exe, read by setup.rc, by the code of the glyph buttons and the
// picture, and by glyphs.py, which numbers each size of a glyph from its base.
//
// The navigation glyphs are 16-colour bitmaps twice as wide as high: the normal image on
// the left, the greyed image for a disabled button on the right. Each glyph is drawn at
// several sizes, smallest first, numbered from its base on (glyphs.py writes glyphs.rc2,
// which setup.rc includes); GLYPH_SIZE pixels is the size for the form at its design DPI.
// Their background is bright magenta, which no glyph uses otherwise: the image lists take
// GLYPH_BACKGROUND_COLORREF as their mask colour, so it is left out wherever a glyph is drawn.

#define GLYPH_SIZE 18
#define GLYPH_SIZE_SLOTS 10  // numbers kept for the sizes of one glyph
#define GLYPH_BACKGROUND_COLORREF 0x00FF00FF  // RGB(255, 0, 255)

#define IDI_SETUP 1  // the lowest icon number, so the shell shows it for Setup.exe

#define IDB_GLYPH_NEXT 110     // a blue triangle pointing right
#define IDB_GLYPH_BACK 120     // a blue triangle pointing left
#define IDB_GLYPH_CLOSE 130    // a red circle with a diagonal bar
#define IDB_GLYPH_FINISH 140   // a green check mark
#define IDB_GLYPH_CLOSE_X 150  // a blue cross, for the close button of the last page
#define IDB_GLYPH_BROWSE 160   // a yellow open folder

#define IDB_WIZARD_PICTURE 200  // 120 x 264, 256 colours (wizard_picture.py), for the left panel
