#pragma once
// A panel like the VCL's: a plain area that draws its bevels and its centred caption and
// holds other controls. Panels pass their children's notifications on to the form, so the
// form handles every control however deeply it sits.

#include <windows.h>

#include "app/controls/panel_style.h"
#include "app/window/pixel_rect.h"

namespace wizard {

// The style must outlive the window (the layout table's rows do).
HWND CreatePanelWindow(HWND parent, int control_id, const PanelStyle& style, const char* caption,
                       const PixelRect& place);

}  // namespace wizard
