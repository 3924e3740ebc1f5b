#include "app/silent/progress_window.h"

#include <commctrl.h>

#include <utility>

#include "app/gdi/dpi.h"
#include "app/resources/resource_ids.h"
#include "app/window/child_window.h"
#include "common/display_text.h"

namespace silent {

namespace {

constexpr char kClassName[] = "MorvaneSetupSilentProgress";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX;
enum ControlId { kBar = 1, kFile = 2 };

// The client area and its controls in the wizard's design units (dpi.h).
constexpr int kWidth = 560, kHeight = 110;
constexpr wizard::PixelRect kBarPlace{16, 20, 528, 24};
constexpr wizard::PixelRect kFilePlace{16, 60, 528, 24};

void Place(HWND control, const wizard::PixelRect& design, int dpi) {
  const wizard::PixelRect rect = wizard::Scale(design, dpi);
  SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

ProgressWindow::ProgressWindow(const std::string& title, int files) {
  if (!CreateTopLevel(kClassName, MAKEINTRESOURCEA(IDI_SETUP), kStyle, 0, display::Escaped(title))) return;
  const int dpi = wizard::WindowDpi(window_);
  bar_ = wizard::CreateChildWindow(window_, kBar, wizard::Scale(kBarPlace, dpi), {PROGRESS_CLASSA});
  file_ = wizard::CreateChildWindow(window_, kFile, wizard::Scale(kFilePlace, dpi),
                                    {"STATIC", SS_PATHELLIPSIS | SS_NOPREFIX});
  SendMessageA(bar_, PBM_SETRANGE32, 0, files > 0 ? files : 1);
  DpiChanged(dpi);
  CentreOnMonitor();
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  AnswerWaitingMessages();
}

void ProgressWindow::FileDone(const std::string& path) {
  if (!window_) return;
  SendMessageA(bar_, PBM_DELTAPOS, 1, 0);
  SetWindowTextA(file_, display::Escaped(path).c_str());
  AnswerWaitingMessages();
}

void ProgressWindow::DpiChanged(int dpi) {
  SetClientSize(wizard::Scale(kWidth, dpi), wizard::Scale(kHeight, dpi));
  Place(bar_, kBarPlace, dpi);
  Place(file_, kFilePlace, dpi);
  // The line keeps using the old font until it has been given the new one.
  auto fonts = std::make_unique<wizard::TFormFonts>(dpi);
  SendMessageA(file_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Get(wizard::FontKind::Form)), TRUE);
  fonts_ = std::move(fonts);
}

LRESULT ProgressWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  // The run decides when the window goes; a user's close would only hide the progress.
  if (message == WM_CLOSE) return 0;
  return DefaultHandling(message, wparam, lparam);
}

}  // namespace silent
