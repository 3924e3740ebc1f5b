#include "app/wizard/glyph_button.h"

#include <commctrl.h>

#include "app/resources/resource_ids.h"

namespace wizard {

namespace {

int GlyphResource(Glyph glyph) {
  switch (glyph) {
    case Glyph::Next:
      return IDB_GLYPH_NEXT;
    case Glyph::Back:
      return IDB_GLYPH_BACK;
    case Glyph::Close:
      return IDB_GLYPH_CLOSE;
    case Glyph::Finish:
      return IDB_GLYPH_FINISH;
    case Glyph::CloseX:
      return IDB_GLYPH_CLOSE_X;
    case Glyph::Browse:
      return IDB_GLYPH_BROWSE;
    case Glyph::None:
      break;
  }
  return 0;
}

HIMAGELIST LoadGlyph(HINSTANCE instance, int resource) {
  ScopedBitmap bitmap(static_cast<HBITMAP>(
      LoadImageA(instance, MAKEINTRESOURCEA(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) return nullptr;
  BITMAP info{};
  if (!GetObjectA(bitmap.get(), sizeof info, &info) || info.bmHeight == 0) return nullptr;
  const int side = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  const int images = info.bmWidth / side;
  HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR24 | ILC_MASK, images, 0);
  if (list && ImageList_AddMasked(list, bitmap.get(), GLYPH_BACKGROUND_COLORREF) < 0) {
    ImageList_Destroy(list);
    return nullptr;
  }
  return list;
}

constexpr char kHotProperty[] = "MorvaneGlyphButtonHot";
constexpr UINT_PTR kHotTrackingId = 1;

// A flat button shows its edge only while the mouse is over it, so the user can tell it
// is a button without the row of buttons looking heavy.
LRESULT CALLBACK HotTracking(HWND button, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  switch (message) {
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
      RemoveWindowSubclass(button, HotTracking, kHotTrackingId);
      break;
    default:
      break;
  }
  return DefSubclassProc(button, message, wparam, lparam);
}

}  // namespace

TGlyphImages::TGlyphImages(HINSTANCE instance) {
  for (size_t i = 1; i < lists_.size(); ++i) {
    lists_[i].reset(LoadGlyph(instance, GlyphResource(static_cast<Glyph>(i))));
  }
}

void TGlyphImages::Draw(HDC dc, Glyph glyph, bool enabled, const RECT& area) const {
  HIMAGELIST list = lists_[static_cast<size_t>(glyph)].get();
  if (!list) return;
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(list, &width, &height);
  const int image = !enabled && ImageList_GetImageCount(list) > 1 ? 1 : 0;
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  ImageList_Draw(list, image, dc, x, y, ILD_TRANSPARENT);
}

HWND CreateGlyphButton(HWND parent, int control_id, const char* name, const PixelRect& place, bool enabled) {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | (enabled ? 0 : WS_DISABLED);
  HWND button = CreateWindowExA(0, "BUTTON", name, style, place.left, place.top, place.width, place.height, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)), GetModuleHandleA(nullptr),
                                nullptr);
  if (button) SetWindowSubclass(button, HotTracking, kHotTrackingId, 0);
  return button;
}

void DrawGlyphButton(const DRAWITEMSTRUCT& item, const TGlyphImages& glyphs, Glyph glyph) {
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
  if (item.itemState & ODS_FOCUS) {
    InflateRect(&r, -3, -3);
    DrawFocusRect(dc, &r);
  }
}

void TToolTips::Create(HWND owner) {
  tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
}

void TToolTips::Add(HWND tool, const char* text) {
  if (!tips_ || !tool) return;
  TTTOOLINFOA info{};
  // The size of the oldest layout: every version of the common controls accepts it.
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(tool);
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<char*>(text);
  SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace wizard
