#pragma once
// The frames of the layout table (ControlKind::Frame), which the form paints on itself in
// place of panel windows.

#include <windows.h>

#include <array>

#include "app/wizard/form_layout.h"

namespace wizard {

// Paints every frame at its place in the form (PlaceInWindows), parents below children, as
// the panels they stand for painted themselves.
void DrawFrames(HDC dc, const std::array<PixelRect, kControlCount>& places_in_windows, int dpi);

}  // namespace wizard
