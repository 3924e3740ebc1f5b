#pragma once
// How a panel looks: its bevel, its border inside the bevel, its colour and whether it
// shows its caption.

namespace wizard {

enum class Bevel { None, Raised, Lowered };
enum class PanelColor { ButtonFace, Black };

struct PanelStyle {
  Bevel bevel = Bevel::None;
  int bevel_width = 1;
  int border_width = 0;
  PanelColor color = PanelColor::ButtonFace;
  bool caption_visible = true;
};

}  // namespace wizard
