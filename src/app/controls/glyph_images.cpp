#include "app/controls/glyph_images.h"

#include <commctrl.h>

#include <iterator>
#include <utility>

#include "app/gdi/dpi.h"
#include "app/gdi/packed_bitmap.h"
#include "app/resources/resource_ids.h"

namespace wizard {

namespace {

// By Glyph ordinal, the number of each glyph's smallest bitmap; Glyph::None has none.
constexpr int kGlyphResources[] = {
    0, IDB_GLYPH_NEXT, IDB_GLYPH_BACK, IDB_GLYPH_CLOSE, IDB_GLYPH_FINISH, IDB_GLYPH_CLOSE_X, IDB_GLYPH_BROWSE,
};
static_assert(std::size(kGlyphResources) == static_cast<size_t>(Glyph::Browse) + 1);

// The bitmap's header with a positive height, which is the side of its square images; all
// zero when it cannot be read.
BITMAP Header(HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObjectA(bitmap, sizeof info, &info)) return {};
  if (info.bmHeight < 0) info.bmHeight = -info.bmHeight;
  return info;
}

// The sizes follow each other from the smallest up, so the last one that still fits wins.
ScopedBitmap ChooseGlyphBitmap(HINSTANCE instance, int first_resource, int wanted_side) {
  ScopedBitmap chosen;
  for (int slot = 0; slot < GLYPH_SIZE_SLOTS; ++slot) {
    ScopedBitmap bitmap = LoadPackedBitmap(instance, first_resource + slot);
    if (!bitmap) break;
    const bool fits = Header(bitmap.get()).bmHeight <= wanted_side;
    if (chosen && !fits) break;
    chosen = std::move(bitmap);
  }
  return chosen;
}

HIMAGELIST ImagesOf(HBITMAP bitmap) {
  const BITMAP info = bitmap ? Header(bitmap) : BITMAP{};
  const int side = info.bmHeight;
  if (side == 0) return nullptr;
  HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR24 | ILC_MASK, info.bmWidth / side, 0);
  if (list && ImageList_AddMasked(list, bitmap, GLYPH_BACKGROUND_COLORREF) < 0) {
    ImageList_Destroy(list);
    return nullptr;
  }
  return list;
}

}  // namespace

TGlyphImages::TGlyphImages(HINSTANCE instance, int dpi) {
  const int wanted_side = Scale(GLYPH_SIZE, dpi);
  for (size_t i = 1; i < lists_.size(); ++i)
    lists_[i].reset(ImagesOf(ChooseGlyphBitmap(instance, kGlyphResources[i], wanted_side).get()));
}

int TGlyphImages::Side(Glyph glyph) const {
  int width = 0;
  int height = 0;
  if (HIMAGELIST list = List(glyph)) ImageList_GetIconSize(list, &width, &height);
  return height;
}

RECT TGlyphImages::Place(Glyph glyph, const RECT& area) const {
  const int side = Side(glyph);
  const int x = area.left + (area.right - area.left - side) / 2;
  const int y = area.top + (area.bottom - area.top - side) / 2;
  return {x, y, x + side, y + side};
}

void TGlyphImages::Draw(HDC dc, Glyph glyph, bool enabled, const RECT& area) const {
  HIMAGELIST list = List(glyph);
  if (!list) return;
  const int image = !enabled && ImageList_GetImageCount(list) > 1 ? 1 : 0;
  const RECT place = Place(glyph, area);
  ImageList_Draw(list, image, dc, place.left, place.top, ILD_TRANSPARENT);
}

}  // namespace wizard
