#include "app/silent/progress_window.h"

#include <commctrl.h>

#include "app/gdi/dpi.h"
#include "app/resources/resource_ids.h"
#include "app/window/child_window.h"
#include "app/window/window_class.h"
#include "common/display_text.h"

namespace silent {

namespace {

constexpr char kClassName[] = "MorvaneSetupSilentProgress";
enum ControlId { kBar = 1, kFile = 2 };

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The run decides when the window goes; a user's close would only hide the progress.
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(window, message, wparam, lparam);
}

// Handles what waited (paints, moves), so the window never looks hung during the run.
void AnswerWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

ProgressWindow::ProgressWindow(const std::string& title, int files) {
  wizard::RegisterWindowClass({kClassName, WindowProc, 0, MAKEINTRESOURCEA(IDI_SETUP),
                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const auto px = [dpi](int design) { return wizard::Scale(design, dpi); };
  RECT frame{0, 0, px(560), px(110)};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX;
  AdjustWindowRect(&frame, style, FALSE);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  window_ = CreateWindowExA(0, kClassName, display::Escaped(title).c_str(), style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!window_) return;
  bar_ = wizard::CreateChildWindow(window_, kBar, {px(16), px(20), px(528), px(24)}, {PROGRESS_CLASSA});
  file_ = wizard::CreateChildWindow(window_, kFile, {px(16), px(60), px(528), px(24)},
                                    {"STATIC", SS_PATHELLIPSIS | SS_NOPREFIX});
  SendMessageA(file_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  SendMessageA(bar_, PBM_SETRANGE32, 0, files > 0 ? files : 1);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  AnswerWaitingMessages();
}

ProgressWindow::~ProgressWindow() {
  if (window_) DestroyWindow(window_);
}

void ProgressWindow::FileDone(const std::string& path) {
  if (!window_) return;
  SendMessageA(bar_, PBM_DELTAPOS, 1, 0);
  SetWindowTextA(file_, display::Escaped(path).c_str());
  AnswerWaitingMessages();
}

}  // namespace silent
