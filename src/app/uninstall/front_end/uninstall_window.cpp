#include "app/uninstall/front_end/uninstall_window.h"

#include <utility>

#include "app/gdi/dpi.h"
#include "app/resources/resource_ids.h"
#include "app/window/child_window.h"
#include "app/window/exception_boundary.h"
#include "app/window/window_class.h"
#include "app/window/window_text.h"

namespace uninstall {

namespace {

constexpr char kClassName[] = "MorvaneSetupUninstall";
// Clear of IDOK and IDCANCEL, which Enter and Esc send: the list's focus notifications
// would otherwise pass for them.
enum ControlId { kText = 100, kStatus, kClose };

// The client area and its controls in the wizard's design units (dpi.h), page 4's sizes.
constexpr int kWidth = 520, kHeight = 300;
struct Place {
  int control;
  wizard::PixelRect rect;
};
constexpr Place kPlaces[] = {
    {kText, {12, 12, 496, 218}},
    {kStatus, {12, 240, 496, 20}},
    {kClose, {420, 264, 88, 26}},
};

wizard::PixelRect Scaled(const wizard::PixelRect& design, int dpi) {
  return {wizard::Scale(design.left, dpi), wizard::Scale(design.top, dpi), wizard::Scale(design.width, dpi),
          wizard::Scale(design.height, dpi)};
}

wizard::PixelRect PlaceOf(int control, int dpi) {
  for (const Place& place : kPlaces)
    if (place.control == control) return Scaled(place.rect, dpi);
  return {};
}

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Handles what waited (paints, moves), so the window never looks hung during the undo.
void AnswerWaitingMessages(UninstallWindow& window) {
  MSG msg;
  while (!window.Closed() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) window.ProcessMessage(msg);
}

}  // namespace

UninstallWindow::UninstallWindow(const std::string& title) {
  wizard::RegisterWindowClass({kClassName, WindowProc, 0, MAKEINTRESOURCEA(IDI_SETUP),
                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
  window_ = CreateWindowExA(0, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
  if (!window_) return;
  const int dpi = wizard::WindowDpi(window_);
  text_.Create(window_, kText, PlaceOf(kText, dpi));
  status_ = wizard::CreateChildWindow(window_, kStatus, PlaceOf(kStatus, dpi),
                                      {.window_class = "STATIC", .style = SS_NOPREFIX | SS_ENDELLIPSIS,
                                       .text = "Undoing the install..."});
  // Disabled until the undo has ended: what is half put back must be finished.
  close_ = wizard::CreateChildWindow(window_, kClose, PlaceOf(kClose, dpi),
                                     {.window_class = "BUTTON", .style = WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON,
                                      .text = "Close"});
  EnableMenuItem(GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  ApplyDpi(dpi);
  // Centred on the screen, as the wizard is.
  RECT frame;
  GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetFocus(text_.handle());
  AnswerWaitingMessages(*this);
}

UninstallWindow::~UninstallWindow() {
  if (window_) DestroyWindow(window_);
}

std::string UninstallWindow::Status() const { return wizard::WindowText(status_); }

HWND UninstallWindow::CloseButton() const { return close_; }

void UninstallWindow::AddToLog(const std::string& line) { AddLine(line, false); }

void UninstallWindow::LogFailure(const std::string& line) { AddLine(line, true); }

void UninstallWindow::AddLine(const std::string& line, bool failure) {
  if (!window_) return;
  const wizard::ProgressLine lines[] = {{line, failure}};
  text_.AddLines(lines);
  AnswerWaitingMessages(*this);
}

void UninstallWindow::Ended(const std::string& how, bool failed) {
  if (!window_) return;
  AddLine(how, failed);
  SetWindowTextA(status_, how.c_str());
  ended_ = true;
  EnableWindow(close_, TRUE);
  EnableMenuItem(GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  SetFocus(close_);
}

void UninstallWindow::ProcessMessage(MSG& msg) {
  if (window_ && IsDialogMessageA(window_, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void UninstallWindow::WaitForClose() {
  MSG msg;
  while (!Closed() && GetMessageA(&msg, nullptr, 0, 0) > 0) ProcessMessage(msg);
}

void UninstallWindow::ApplyDpi(int dpi) {
  RECT frame{0, 0, wizard::Scale(kWidth, dpi), wizard::Scale(kHeight, dpi)};
  AdjustWindowRect(&frame, kStyle, FALSE);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The controls keep using the old font until they have been given the new one.
  auto fonts = std::make_unique<wizard::TFormFonts>(dpi);
  for (const Place& place : kPlaces) {
    const HWND control = GetDlgItem(window_, place.control);
    const wizard::PixelRect rect = Scaled(place.rect, dpi);
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Get(wizard::FontKind::Form)), TRUE);
  }
  fonts_ = std::move(fonts);
  text_.Measure(dpi);
}

LRESULT CALLBACK UninstallWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams));
  auto* self = reinterpret_cast<UninstallWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self || !self->window_) return DefWindowProcA(window, message, wparam, lparam);
  return wizard::WithinBoundary(window, LRESULT{0}, [&] { return self->Handle(message, wparam, lparam); });
}

LRESULT UninstallWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DRAWITEM:
      if (wparam == kText) {
        text_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // Enter and Esc come as IDOK and IDCANCEL; before the end they close nothing.
      if (LOWORD(wparam) == kClose || LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        if (ended_) DestroyWindow(std::exchange(window_, nullptr));
        return 0;
      }
      break;
    case WM_CLOSE:
      if (ended_) DestroyWindow(std::exchange(window_, nullptr));
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      ApplyDpi(HIWORD(wparam));
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

}  // namespace uninstall
