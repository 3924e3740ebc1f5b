#include "app/uninstall/front_end/uninstall_window.h"

#include <utility>
#include <vector>

#include "app/gdi/dpi.h"
#include "app/resources/resource_ids.h"
#include "app/window/child_window.h"
#include "install/session/exit_code.h"

namespace uninstall {

namespace {

constexpr char kClassName[] = "MorvaneSetupUninstall";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Clear of IDOK and IDCANCEL, which Enter and Esc send: the list's focus notifications
// would otherwise pass for them.
enum ControlId { kText = 100, kBar, kStatus, kClose };

// The client area and its controls in the wizard's design units (dpi.h); the bar and the
// status as high as page 4's.
constexpr int kWidth = 520, kHeight = 300;
struct Place {
  int control;
  wizard::PixelRect rect;
};
constexpr Place kPlaces[] = {
    {kText, {12, 12, 496, 192}},
    {kBar, {12, 212, 496, 18}},
    {kStatus, {12, 240, 496, 17}},
    {kClose, {420, 264, 88, 26}},
};

wizard::PixelRect PlaceOf(int control, int dpi) {
  for (const Place& place : kPlaces)
    if (place.control == control) return wizard::Scale(place.rect, dpi);
  return {};
}

// How the last line and the status tell the end.
std::string EndLine(int code) {
  if (code == kExitOk) return "Uninstalled: everything the install changed is as it was before.";
  if (code == kExitFailed) return "Finished with errors: what is named in the lines marked was left.";
  return "Nothing was undone: see the line marked.";
}

}  // namespace

UninstallWindow::UninstallWindow(const std::string& title) {
  if (!CreateTopLevel(kClassName, MAKEINTRESOURCEA(IDI_SETUP), kStyle, 0, title)) return;
  mailbox_.Address(window_, kUndoNewsMessage);
  const int dpi = wizard::WindowDpi(window_);
  page_.CreateText(window_, kText, PlaceOf(kText, dpi));
  page_.CreateBar(window_, kBar, PlaceOf(kBar, dpi));
  page_.CreateStatus(window_, kStatus, PlaceOf(kStatus, dpi), "Undoing the install...");
  // Disabled until the undo has ended: what is half put back must be finished.
  close_ = wizard::CreateChildWindow(window_, kClose, PlaceOf(kClose, dpi),
                                     {.window_class = "BUTTON", .style = WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON,
                                      .text = "Close"});
  EnableMenuItem(GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  DpiChanged(dpi);
  // Centred on its monitor, as the wizard is.
  CentreOnMonitor();
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetFocus(page_.Text().handle());
  AnswerWaitingMessages();
}

void UninstallWindow::Start(UndoJob job) {
  job_ = std::jthread([this, job = std::move(job)] { RunUndoJob(job, mailbox_); });
}

int UninstallWindow::WaitForClose() {
  RunUntilClosed();
  // Without a window (the system refused one) the undo still runs to its end.
  if (job_.joinable()) job_.join();
  if (!ended_)
    if (const auto end = mailbox_.Take().end) exit_code_ = end->exit_code;
  return exit_code_;
}

void UninstallWindow::TakeUndoNews() {
  wizard::RunNews news = mailbox_.Take();
  page_.AddLines(news.lines);
  // The failure is on its marked line already; a box would only say it twice.
  if (news.end) EndUndo(*news.end);
}

void UninstallWindow::EndUndo(const wizard::RunEnd& end) {
  job_.join();
  ended_ = true;
  exit_code_ = end.exit_code;
  const bool failed = end.exit_code != kExitOk;
  std::vector<wizard::ProgressLine> lines{{EndLine(end.exit_code), failed}};
  if (!end.log_saved.ok()) lines.push_back({"The log was not written: " + end.log_saved.message(), true});
  page_.AddLines(lines);
  if (!failed) page_.SetProgress(1, 1);
  page_.SetStatus(lines.front().text);
  EnableWindow(close_, TRUE);
  EnableMenuItem(GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  SetFocus(close_);
}

void UninstallWindow::DpiChanged(int dpi) {
  SetClientSize(wizard::Scale(kWidth, dpi), wizard::Scale(kHeight, dpi));
  // The controls keep using the old font until they have been given the new one.
  auto fonts = std::make_unique<wizard::TFormFonts>(dpi);
  for (const Place& place : kPlaces) {
    const HWND control = GetDlgItem(window_, place.control);
    const wizard::PixelRect rect = wizard::Scale(place.rect, dpi);
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Get(wizard::FontKind::Form)), TRUE);
  }
  fonts_ = std::move(fonts);
  page_.Measure(dpi);
}

LRESULT UninstallWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kUndoNewsMessage:
      TakeUndoNews();
      return 0;
    case WM_DRAWITEM:
      if (page_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
      break;
    case WM_COMMAND:
      // Enter and Esc come as IDOK and IDCANCEL; before the end they close nothing.
      if (LOWORD(wparam) == kClose || LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        if (ended_) DestroyWindow(window_);
        return 0;
      }
      break;
    case WM_CLOSE:
      if (ended_) DestroyWindow(window_);
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wparam, lparam);
}

}  // namespace uninstall
