#include "app/controls/panel_window.h"

#include <new>

#include "app/controls/panel_face.h"
#include "app/gdi/dpi.h"
#include "app/gdi/scoped_gdi.h"
#include "app/window/child_window.h"
#include "app/window/window_class.h"

namespace wizard {

namespace {

constexpr char kPanelClass[] = "MorvaneWizardPanel";

struct PanelState {
  // Borrowed from the caller of CreatePanelWindow and read again at each paint, so it must outlive
  // the window.
  const PanelStyle* style;
  HFONT font = nullptr;  // owned by the form
};

// Null before WM_NCCREATE has stored the state and again once WM_NCDESTROY has cleared it;
// PanelProc leaves messages at those times to the default procedure.
PanelState* StateOf(HWND window) { return reinterpret_cast<PanelState*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void PanelPaint(HWND window, const PanelState& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  const PanelStyle& style = *state.style;
  const bool black = style.color == PanelColor::Black;
  // Only a bevel needs the DPI, and under Wine asking a window's DPI is a round trip to the
  // server at every paint.
  DrawPanelFace(dc, r, style, style.bevel == Bevel::None ? 0 : Scale(style.bevel_width, WindowDpi(window)));

  // A buffer of its own: painting allocates nothing, so nothing can throw out of it.
  char caption[512];
  const int length = GetWindowTextA(window, caption, sizeof caption);
  if (style.caption_visible && length > 0) {
    ScopedSelection font(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, black ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, caption, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  EndPaint(window, &ps);
}

// Controls send these messages to their direct parent, which is the panel and not the form that
// knows what to do with them.
bool IsChildNotification(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    // Without memory for its state the panel is not made, rather than an exception
    // leaving the window procedure.
    auto* state = new (std::nothrow) PanelState{static_cast<const PanelStyle*>(create->lpCreateParams)};
    if (!state) return FALSE;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return DefWindowProcA(window, message, wparam, lparam);
  }
  PanelState* state = StateOf(window);
  if (!state) return DefWindowProcA(window, message, wparam, lparam);
  if (IsChildNotification(message)) return SendMessageA(GetAncestor(window, GA_ROOT), message, wparam, lparam);
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      delete state;
      return 0;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(lparam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(window, message, wparam, lparam);
      // A panel not shown yet is painted whole when it shows.
      if (IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_NCPAINT:
      return 0;  // no border, caption or scroll bar: all of a panel is its client area
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills everything; erasing first would only flicker
    case WM_PAINT:
      PanelPaint(window, *state);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

// Keeps the address of `style`, not a copy, so a temporary must not be passed.
HWND CreatePanelWindow(HWND parent, int control_id, const PanelStyle& style, const char* caption,
                       const PixelRect& place) {
  // The redraw styles repaint the whole panel on a size change; otherwise the old bevel and the
  // old centred caption would remain in the part that was already visible.
  RegisterWindowClass({.name = kPanelClass, .procedure = PanelProc, .style = CS_HREDRAW | CS_VREDRAW});
  // WS_EX_CONTROLPARENT lets dialog navigation (Tab) walk into the panel's children.
  return CreateChildWindow(parent, control_id, place,
                           {.window_class = kPanelClass,
                            .style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            .ex_style = WS_EX_CONTROLPARENT,
                            .text = caption,
                            .create_param = const_cast<PanelStyle*>(&style)});
}

}  // namespace wizard
