#pragma once
// The bar of page 4 over the files the install run copies.

#include <windows.h>

#include "app/window/pixel_rect.h"

namespace wizard {

HWND CreateProgressBar(HWND parent, int control_id, const PixelRect& place);

// Shows done of total; a total not known yet (0) shows an empty bar.
void SetProgress(HWND bar, int done, int total);

}  // namespace wizard
