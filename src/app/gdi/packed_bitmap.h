#pragma once
// The program's bitmaps, kept packed in RCDATA resources (resources/packing.py), as DIB
// sections of their own depth and colours, as LoadImage with LR_CREATEDIBSECTION gives a
// BITMAP resource.

#include <windows.h>

#include "app/gdi/scoped_gdi.h"

namespace wizard {

// No bitmap when the module has no such resource (GetLastError says why), when it does not
// unpack to an uncompressed DIB of 1 to 8 bits a pixel (ERROR_INVALID_DATA), or when GDI
// cannot make the bitmap.
ScopedBitmap LoadPackedBitmap(HINSTANCE module, int resource_id);

}  // namespace wizard
