#pragma once
// The picture of the left panel: the 120 x 264 resource bitmap, fitted with Lanczos3 to
// the panel's inner area whenever the form is activated.

#include <windows.h>

#include "app/wizard/scoped_gdi.h"

namespace wizard {

class TWizardPicture {
 public:
  // Loads the program's picture and shows it in the image control (a static with
  // SS_BITMAP); the control shows nothing when the program carries no picture.
  void Load(HINSTANCE instance, HWND image_control);
  // Resamples the current picture to the image control's size and shows the result.
  // Throws when the picture cannot be read or resampled; it then stays as it was.
  void Fit();

 private:
  void Show(ScopedBitmap bitmap);

  HWND control_ = nullptr;
  ScopedBitmap bitmap_;  // the one the control shows; a static does not own its bitmap
};

}  // namespace wizard
