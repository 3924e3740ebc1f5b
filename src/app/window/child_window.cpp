/*
 * Creates a visible child control in one CreateWindowExA call; for a child window the menu
 * argument carries the control id, hence the cast to HMENU.
 */
#include "app/window/child_window.h"

namespace wizard {

HWND CreateChildWindow(HWND parent, int control_id, const PixelRect& place, const ChildWindow& window) {
  return CreateWindowExA(window.ex_style, window.window_class, window.text, WS_CHILD | WS_VISIBLE | window.style,
                         place.left, place.top, place.width, place.height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)), GetModuleHandleA(nullptr),
                         window.create_param);
}

}  // namespace wizard
