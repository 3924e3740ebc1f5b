#pragma once
// Every control of the wizard is a visible child window of the program's module, known to
// its parent by a control id; only its class, styles and text differ.

#include <windows.h>

#include "app/window/pixel_rect.h"

namespace wizard {

struct ChildWindow {
  const char* window_class;
  DWORD style = 0;  // besides WS_CHILD | WS_VISIBLE
  DWORD ex_style = 0;
  const char* text = "";
  void* create_param = nullptr;  // lpCreateParams of the class's WM_NCCREATE
};

// None when the system refuses the window.
HWND CreateChildWindow(HWND parent, int control_id, const PixelRect& place, const ChildWindow& window);

}  // namespace wizard
