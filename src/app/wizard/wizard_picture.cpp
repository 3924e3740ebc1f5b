#include "app/wizard/wizard_picture.h"

#include <stdexcept>

#include "app/resources/resource_ids.h"
#include "app/wizard/dib_bitmap.h"

namespace wizard {

void TWizardPicture::Load(HINSTANCE instance, HWND image_control) {
  control_ = image_control;
  try {
    Show(BitmapFromImage(LoadBitmapImage(instance, IDB_WIZARD_PICTURE)));
  } catch (const std::exception&) {
    // A program built without its pictures still installs; the panel stays black.
  }
}

void TWizardPicture::Fit() {
  if (!bitmap_) throw std::runtime_error("the wizard has no picture to fit");
  RECT area;
  GetClientRect(control_, &area);
  Show(FitPicture(bitmap_.get(), area.right, area.bottom));
}

void TWizardPicture::Show(ScopedBitmap bitmap) {
  SendMessageA(control_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
  // The control no longer shows the old bitmap, so it can go.
  bitmap_ = std::move(bitmap);
}

}  // namespace wizard
