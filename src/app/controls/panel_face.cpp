#include "app/controls/panel_face.h"

#include "app/gdi/scoped_gdi.h"

namespace wizard {

namespace {

// One bevel as the VCL's Frame3D draws it: width one-pixel rings, the top and left edges
// in the first colour, the bottom and right edges in the second.
void DrawBevel(HDC dc, RECT& r, Bevel bevel, int width) {
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF top_left = bevel == Bevel::Raised ? highlight : shadow;
  const COLORREF bottom_right = bevel == Bevel::Raised ? shadow : highlight;
  ScopedBrush top_left_brush(CreateSolidBrush(top_left));
  ScopedBrush bottom_right_brush(CreateSolidBrush(bottom_right));
  for (int i = 0; i < width && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
    const RECT top{r.left, r.top, r.right, r.top + 1};
    const RECT left{r.left, r.top, r.left + 1, r.bottom};
    const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    const RECT right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, top_left_brush.get());
    FillRect(dc, &left, top_left_brush.get());
    FillRect(dc, &bottom, bottom_right_brush.get());
    FillRect(dc, &right, bottom_right_brush.get());
    InflateRect(&r, -1, -1);
  }
}

}  // namespace

void DrawPanelFace(HDC dc, RECT& r, const PanelStyle& style, int bevel_pixels) {
  FillRect(dc, &r, GetSysColorBrush(style.color == PanelColor::Black ? COLOR_WINDOWTEXT : COLOR_BTNFACE));
  if (style.bevel != Bevel::None) DrawBevel(dc, r, style.bevel, bevel_pixels);
}

}  // namespace wizard
