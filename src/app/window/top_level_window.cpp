/*
 * Ties each top-level window to a C++ object through the window's user data. The shared procedure
 * stores the object's pointer at WM_NCCREATE, passes the messages that follow to the object
 * through Dispatch, and undoes the tie at WM_NCDESTROY. The methods share window_, which the
 * procedure sets and clears; once it is null both message loops stop. CreateTopLevel has to
 * succeed before the sizing and centring methods have a window to work on.
 */
#include "app/window/top_level_window.h"

#include "app/window/exception_boundary.h"
#include "app/window/window_class.h"

namespace wizard {

TopLevelWindow::~TopLevelWindow() {
  // What the derived window handles is gone by now: the window goes without it.
  if (!window_) return;
  // Without this, the messages DestroyWindow sends would reach Handle, which is pure virtual again
  // once the derived part is destroyed. With no pointer, Procedure gives them to DefWindowProcA.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

bool TopLevelWindow::CreateTopLevel(const char* class_name, const char* icon, DWORD style, DWORD ex_style,
                                    const std::string& title) {
  RegisterWindowClass(
      {.name = class_name, .procedure = Procedure, .icon = icon, .background = GetSysColorBrush(COLOR_BTNFACE)});
  // The returned handle is not needed: Procedure gets `this` as lpCreateParams and sets window_
  // during the call. If WM_CREATE refuses the window, WM_NCDESTROY has cleared window_ again.
  CreateWindowExA(ex_style, class_name, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                  GetModuleHandleA(nullptr), this);
  return window_ != nullptr;
}

namespace {

SIZE FrameSize(HWND window, int client_width, int client_height) {
  // The call pushes left and top below zero, so the size is a difference: -8 to 808 makes 816 for
  // a client width of 800.
  RECT frame{0, 0, client_width, client_height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Where a frame of that size stands centred on the work area of the window's monitor.
POINT CentredOnMonitor(HWND window, SIZE frame) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  // The work area's origin counts on a second monitor: a frame 900 wide on one from 1920 to 3840
  // goes to 1920 + 1020 / 2 = 2430.
  return {work.left + (work.right - work.left - frame.cx) / 2, work.top + (work.bottom - work.top - frame.cy) / 2};
}

}  // namespace

void TopLevelWindow::SetClientSize(int client_width, int client_height) {
  const SIZE frame = FrameSize(window_, client_width, client_height);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TopLevelWindow::CentreOnMonitor() {
  RECT frame;
  GetWindowRect(window_, &frame);
  const POINT place = CentredOnMonitor(window_, {frame.right - frame.left, frame.bottom - frame.top});
  SetWindowPos(window_, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TopLevelWindow::SizeAndCentre(int client_width, int client_height) {
  const SIZE frame = FrameSize(window_, client_width, client_height);
  const POINT place = CentredOnMonitor(window_, frame);
  SetWindowPos(window_, nullptr, place.x, place.y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TopLevelWindow::ProcessMessage(MSG& msg) {
  // IsDialogMessageA dispatches what it takes, so going on would run the message twice.
  if (window_ && IsDialogMessageA(window_, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void TopLevelWindow::RunUntilClosed() {
  // window_ is tested before each wait, as GetMessageA could block for good once the window is
  // gone.
  MSG msg;
  while (window_ && GetMessageA(&msg, nullptr, 0, 0) > 0) ProcessMessage(msg);
}

void TopLevelWindow::AnswerWaitingMessages() {
  MSG msg;
  while (window_ && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ProcessMessage(msg);
}

LRESULT TopLevelWindow::DefaultHandling(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window_, message, wparam, lparam);
}

LRESULT CALLBACK TopLevelWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TopLevelWindow*>(reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TopLevelWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages sent ahead of WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet.
  if (!self) return DefWindowProcA(window, message, wparam, lparam);
  const LRESULT result =
      WithinBoundary(window, LRESULT{0}, [&] { return self->Dispatch(message, wparam, lparam); });
  // The object may outlive its window, never the other way round.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    // Cleared only after Handle has seen the message, so handle() still works there. Handle must
    // not delete the object at WM_NCDESTROY, because self is used here.
    self->window_ = nullptr;
  }
  return result;
}

LRESULT TopLevelWindow::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_DPICHANGED) return Handle(message, wparam, lparam);
  const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The move comes first, so a WM_SIZE it causes reaches Handle before DpiChanged has told the new
  // DPI.
  DpiChanged(HIWORD(wparam));
  return 0;
}

}  // namespace wizard
