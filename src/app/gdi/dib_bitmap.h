#pragma once
// GDI bitmaps in and out of the portable picture type, and the fitting of the wizard's
// picture to its panel.

#include <windows.h>

#include "app/gdi/scoped_gdi.h"
#include "app/picture/image.h"

namespace wizard {

// A packed bitmap resource of the module (LoadPackedBitmap) at 24 bits per pixel, whatever
// its own depth.
// Throws std::runtime_error when the module has no such bitmap.
picture::Image LoadBitmapImage(HINSTANCE module, int resource_id);

// A 24-bit top-down DIB section holding the picture. Throws std::invalid_argument for a
// picture without pixels and std::runtime_error when GDI cannot make the bitmap.
ScopedBitmap BitmapFromImage(const picture::Image& image);

// The bitmap's pixels at 24 bits per pixel. The bitmap must not be selected into a DC.
// Throws std::runtime_error when GDI cannot read it.
picture::Image ImageFromBitmap(HBITMAP bitmap);

// The picture resampled with Lanczos3 to width x height, as a bitmap. Throws for a picture
// without pixels, a size below 1, or a bitmap GDI cannot make.
ScopedBitmap FitPicture(const picture::Image& picture, int width, int height);

}  // namespace wizard
