#include "app/wizard/wizard_picture.h"

#include <exception>
#include <utility>

#include "app/gdi/dib_bitmap.h"
#include "app/resources/resource_ids.h"

namespace wizard {

// The picture is decoration: when GDI fails to load or make a bitmap (the bitmap helpers
// throw then), the wizard goes on with the picture it has, or with a black panel.
template <typename MakeBitmap>
void TWizardPicture::ShowIfMade(MakeBitmap make_bitmap) {
  ScopedBitmap bitmap;
  try {
    bitmap = make_bitmap();
  } catch (const std::exception&) {
    return;
  }
  SendMessageA(control_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
  // The control no longer shows the old bitmap, so it can go.
  bitmap_ = std::move(bitmap);
}

void TWizardPicture::Load(HINSTANCE instance, HWND image_control) {
  control_ = image_control;
  ShowIfMade([&] {
    original_ = LoadBitmapImage(instance, IDB_WIZARD_PICTURE);
    shown_size_ = {original_.width(), original_.height()};
    return BitmapFromImage(original_);
  });
}

void TWizardPicture::Fit() {
  if (original_.empty()) return;
  RECT area;
  GetClientRect(control_, &area);
  if (area.right == shown_size_.cx && area.bottom == shown_size_.cy) return;
  ShowIfMade([&] {
    ScopedBitmap fitted = FitPicture(original_, area.right, area.bottom);
    shown_size_ = {area.right, area.bottom};
    return fitted;
  });
}

}  // namespace wizard
