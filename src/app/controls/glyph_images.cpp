#include "app/controls/glyph_images.h"

#include <commctrl.h>

#include <iterator>

#include "app/resources/resource_ids.h"

namespace wizard {

namespace {

// By Glyph ordinal; Glyph::None has no bitmap.
constexpr int kGlyphResources[] = {
    0, IDB_GLYPH_NEXT, IDB_GLYPH_BACK, IDB_GLYPH_CLOSE, IDB_GLYPH_FINISH, IDB_GLYPH_CLOSE_X, IDB_GLYPH_BROWSE,
};
static_assert(std::size(kGlyphResources) == static_cast<size_t>(Glyph::Browse) + 1);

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

}  // namespace

TGlyphImages::TGlyphImages(HINSTANCE instance) {
  for (size_t i = 1; i < lists_.size(); ++i) lists_[i].reset(LoadGlyph(instance, kGlyphResources[i]));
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

}  // namespace wizard
