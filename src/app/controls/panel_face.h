#pragma once
// What a panel paints below its caption: its colour and its bevel. Panel windows paint it,
// and so does the form for the frames it draws in place of windows.

#include <windows.h>

#include "app/controls/panel_style.h"

namespace wizard {

// Fills `r` with the panel's colour and draws its bevel, bevel_pixels wide, at its edge;
// `r` is left as the area inside the bevel.
void DrawPanelFace(HDC dc, RECT& r, const PanelStyle& style, int bevel_pixels);

}  // namespace wizard
