// The small window of Setup.exe /SILENT under Wine: sized, centred and lettered for the
// monitor it is on, again when it moves to one of another DPI, and closed by the run alone.

#include "app/silent/progress_window.h"

#include <gtest/gtest.h>

#include "app/gdi/dpi.h"

namespace silent {
namespace {

// The character height of the font the window's file line uses.
int FileFontHeight(const ProgressWindow& window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(window.FileLine(), WM_GETFONT, 0, 0));
  LOGFONTA logical{};
  if (!font || !GetObjectA(font, sizeof logical, &logical)) return 0;
  return -logical.lfHeight;
}

void ExpectSizedFor(const ProgressWindow& window, int dpi) {
  SCOPED_TRACE(dpi);
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(wizard::Scale(560, dpi), client.right);
  EXPECT_EQ(wizard::Scale(110, dpi), client.bottom);
  RECT line;
  GetWindowRect(window.FileLine(), &line);
  EXPECT_EQ(wizard::Scale(528, dpi), line.right - line.left);
  // The form's font, made for the DPI: 14 design units high.
  EXPECT_EQ(wizard::Scale(14, dpi), FileFontHeight(window));
}

TEST(SilentProgressWindow, IsSizedCentredAndLetteredForItsMonitor) {
  ProgressWindow window("Sample - Deutsch", 3);
  ASSERT_TRUE(window.handle());
  const int dpi = wizard::WindowDpi(window.handle());
  ExpectSizedFor(window, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window.handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  RECT frame;
  GetWindowRect(window.handle(), &frame);
  EXPECT_LE(std::abs((frame.left - monitor.rcWork.left) - (monitor.rcWork.right - frame.right)), 1);
  EXPECT_LE(std::abs((frame.top - monitor.rcWork.top) - (monitor.rcWork.bottom - frame.bottom)), 1);

  // Moved to a monitor of another DPI: as the system suggests, the window grows with it.
  const int other = dpi == 192 ? 144 : 192;
  RECT suggested{frame.left, frame.top, frame.left + wizard::Scale(700, other), frame.top + wizard::Scale(200, other)};
  SendMessageA(window.handle(), WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
  ExpectSizedFor(window, other);

  window.FileDone("C:\\IDE\\Deutsch.lang");
  SendMessageA(window.handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window.handle())) << "closed by the user, not by the run";
}

}  // namespace
}  // namespace silent
