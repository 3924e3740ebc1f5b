#include "app/controls/glyph_button.h"

#include <commctrl.h>

#include "app/gdi/dpi.h"
#include "app/window/child_window.h"
#include "app/window/subclass.h"

namespace wizard {

namespace {

constexpr char kHotProperty[] = "MorvaneGlyphButtonHot";

// A flat button shows its edge only while the mouse is over it, so the user can tell it
// is a button without the row of buttons looking heavy. It has no border, and its drawing
// fills it whole: painting its frame or erasing it first would only cost round trips to
// the server under Wine.
std::optional<LRESULT> HotTracking(HWND button, UINT message, WPARAM, LPARAM, void*) {
  switch (message) {
    case WM_NCPAINT:
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      if (!GetPropA(button, kHotProperty)) {
        SetPropA(button, kHotProperty, reinterpret_cast<HANDLE>(1));
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
        InvalidateRect(button, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      RemovePropA(button, kHotProperty);
      InvalidateRect(button, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      RemovePropA(button, kHotProperty);
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

HWND CreateGlyphButton(HWND parent, int control_id, const char* name, const PixelRect& place, bool enabled) {
  const DWORD style = WS_TABSTOP | BS_OWNERDRAW | (enabled ? 0 : WS_DISABLED);
  HWND button = CreateChildWindow(parent, control_id, place, {.window_class = "BUTTON", .style = style, .text = name});
  if (button) Subclass(button, HotTracking);
  return button;
}

void DrawGlyphButton(const DRAWITEMSTRUCT& item, const TGlyphImages& glyphs, Glyph glyph, int dpi) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  if (pressed) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (enabled && GetPropA(item.hwndItem, kHotProperty)) {
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }
  RECT glyph_area = r;
  if (pressed) OffsetRect(&glyph_area, 1, 1);
  glyphs.Draw(dc, glyph, enabled, glyph_area);
  // The system leaves the cue out until the keyboard is used (ODS_NOFOCUSRECT).
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT cue = FocusCue(glyphs.Place(glyph, r), r, dpi);
    DrawFocusRect(dc, &cue);
  }
}

RECT FocusCue(const RECT& glyph, const RECT& button, int dpi) {
  // A gap wide enough for the glyph pressed one pixel down and right.
  const int gap = Scale(3, dpi);
  RECT cue{glyph.left - gap, glyph.top - gap, glyph.right + gap, glyph.bottom + gap};
  RECT inside = button;
  InflateRect(&inside, -1, -1);
  IntersectRect(&cue, &cue, &inside);
  return cue;
}

}  // namespace wizard
