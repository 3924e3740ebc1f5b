/*
 * Paints the layout table's Frame rows in table order, which puts a nested frame over the one that
 * holds it, with the bevel width scaled to the DPI.
 */
#include "app/wizard/form_frames.h"

#include "app/controls/panel_face.h"
#include "app/gdi/dpi.h"

namespace wizard {

void DrawFrames(HDC dc, const std::array<PixelRect, kControlCount>& places_in_windows, int dpi) {
  for (const ControlSpec& spec : FormLayout()) {
    if (spec.kind != ControlKind::Frame) continue;
    const PixelRect& place = places_in_windows[static_cast<size_t>(Index(spec.id))];
    RECT r{place.left, place.top, place.left + place.width, place.top + place.height};
    DrawPanelFace(dc, r, spec.panel, Scale(spec.panel.bevel_width, dpi));
  }
}

}  // namespace wizard
