#pragma once
// Resource numbers of Setup.exe, read by setup.rc and by the wizard's code.
//
// The navigation glyphs are 16-colour bitmaps of 36 x 18: the 18 x 18 normal image on the
// left, the greyed 18 x 18 image for a disabled button on the right. Their background is
// bright magenta, which no glyph uses otherwise; every glyph's bottom-left pixel shows it.
// Draw a glyph with that colour left out.

#define GLYPH_SIZE 18
#define GLYPH_BACKGROUND_COLORREF 0x00FF00FF  // RGB(255, 0, 255)

#define IDI_SETUP 1  // the lowest icon number, so the shell shows it for Setup.exe

#define IDB_GLYPH_NEXT 101     // a blue triangle pointing right
#define IDB_GLYPH_BACK 102     // a blue triangle pointing left
#define IDB_GLYPH_CLOSE 103    // a red circle with a diagonal bar
#define IDB_GLYPH_FINISH 104   // a green check mark
#define IDB_GLYPH_CLOSE_X 105  // a blue cross, for the close button of the last page
#define IDB_GLYPH_BROWSE 106   // a yellow open folder

#define IDB_WIZARD_PICTURE 110  // 120 x 264, 24 bits per pixel, for the left panel
