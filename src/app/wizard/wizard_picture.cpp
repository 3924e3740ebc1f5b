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
  ShowIfMade([instance] { return BitmapFromImage(LoadBitmapImage(instance, IDB_WIZARD_PICTURE)); });
}

void TWizardPicture::Fit() {
  if (!bitmap_) return;
  RECT area;
  GetClientRect(control_, &area);
  ShowIfMade([&] { return FitPicture(bitmap_.get(), area.right, area.bottom); });
}

}  // namespace wizard
