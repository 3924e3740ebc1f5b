#pragma once
// The picture of the left panel: the 120 x 264 resource bitmap, fitted with Lanczos3 to
// the panel's inner area. Each fit starts from the resource's own pixels, and only a panel
// of another size (a new DPI) makes a new one.

#include <windows.h>

#include "app/gdi/scoped_gdi.h"
#include "app/picture/image.h"

namespace wizard {

class TWizardPicture {
 public:
  // Reads the program's picture and shows it in the image control (a static with
  // SS_BITMAP); the control shows nothing when the program carries no picture.
  void Load(HINSTANCE instance, HWND image_control);
  // Shows the picture resampled to the image control's size, unless it shows it at that
  // size already; with no picture, or one GDI cannot make, the control keeps what it shows.
  void Fit();

 private:
  template <typename MakeBitmap>
  void ShowIfMade(MakeBitmap make_bitmap);

  HWND control_ = nullptr;
  picture::Image original_;
  SIZE shown_size_{};   // of the bitmap shown
  ScopedBitmap bitmap_;  // the one the control shows; a static does not own its bitmap
};

}  // namespace wizard
