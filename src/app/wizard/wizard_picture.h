#pragma once
// The picture of the left panel: the 120 x 264 resource bitmap, fitted with Lanczos3 to
// the panel's inner area whenever the form is activated.

#include <windows.h>

#include "app/gdi/scoped_gdi.h"

namespace wizard {

class TWizardPicture {
 public:
  // Loads the program's picture and shows it in the image control (a static with
  // SS_BITMAP); the control shows nothing when the program carries no picture.
  void Load(HINSTANCE instance, HWND image_control);
  // Resamples the current picture to the image control's size and shows the result; with
  // no picture, or one GDI cannot read or make anew, the control keeps what it shows.
  void Fit();

 private:
  template <typename MakeBitmap>
  void ShowIfMade(MakeBitmap make_bitmap);

  HWND control_ = nullptr;
  ScopedBitmap bitmap_;  // the one the control shows; a static does not own its bitmap
};

}  // namespace wizard
