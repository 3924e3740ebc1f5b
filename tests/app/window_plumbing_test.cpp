// The plumbing every window of Setup.exe shares, under Wine: what a handler or a subclass
// procedure throws stops at the boundary and leaves the window working, the window centres
// on its own monitor, takes the place the system suggests for another DPI, and its loop ends
// with it.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/window/subclass.h"
#include "app/window/top_level_window.h"
#include "message_box_catcher.h"
#include "test_window.h"

namespace wizard {
namespace {

using app_testing::MessageBoxCatcher;

constexpr UINT kThrow = WM_APP + 7;

class ProbeWindow : public TopLevelWindow {
 public:
  ProbeWindow() { CreateTopLevel("MorvaneTestProbeWindow", nullptr, WS_OVERLAPPEDWINDOW, 0, "Probe"); }
  using TopLevelWindow::CentreOnMonitor;
  using TopLevelWindow::SetClientSize;
  std::vector<int> dpis;  // as DpiChanged was told them

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == kThrow) throw std::runtime_error("the handler gave up");
    return DefaultHandling(message, wparam, lparam);
  }
  void DpiChanged(int dpi) override { dpis.push_back(dpi); }
};

std::optional<LRESULT> Throwing(HWND, UINT message, WPARAM, LPARAM, void*) {
  if (message == kThrow) throw std::runtime_error("the subclass gave up");
  return std::nullopt;
}

// Counts the messages it sees into the int it was given.
std::optional<LRESULT> Counting(HWND, UINT message, WPARAM, LPARAM, void* count) {
  if (message == WM_GETTEXTLENGTH) ++*static_cast<int*>(count);
  return std::nullopt;
}

TEST(WindowPlumbing, WhatAHandlerOrASubclassThrowsIsShownAndTheWindowGoesOn) {
  ProbeWindow window;
  ASSERT_TRUE(window.handle());
  const app_testing::ParentWindow parent;
  const HWND label = CreateWindowExA(0, "STATIC", "label", WS_CHILD, 0, 0, 50, 20, parent.get(), nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(label);
  int counted = 0;
  ASSERT_TRUE(Subclass(label, Throwing));
  ASSERT_TRUE(Subclass(label, Counting, &counted));

  const MessageBoxCatcher boxes;
  EXPECT_EQ(0, SendMessageA(window.handle(), kThrow, 0, 0));
  EXPECT_EQ(0, SendMessageA(label, kThrow, 0, 0));
  EXPECT_EQ((std::vector<std::string>{"the handler gave up", "the subclass gave up"}), boxes.texts());

  // Both windows still answer, the label through each of its procedures to its class.
  EXPECT_EQ(5, SendMessageA(window.handle(), WM_GETTEXTLENGTH, 0, 0));
  EXPECT_EQ(5, SendMessageA(label, WM_GETTEXTLENGTH, 0, 0));
  EXPECT_EQ(1, counted);
  DestroyWindow(label);
}

// A message of the program's own, which the system passes on as it is.
constexpr UINT kAsk = WM_APP + 8;

// Answers kAsk itself, so that nothing below it sees the message.
std::optional<LRESULT> Answering(HWND, UINT message, WPARAM, LPARAM, void*) {
  if (message == kAsk) return 42;
  return std::nullopt;
}

std::optional<LRESULT> CountingAsks(HWND, UINT message, WPARAM, LPARAM, void* count) {
  if (message == kAsk) ++*static_cast<int*>(count);
  return std::nullopt;
}

TEST(WindowPlumbing, TheNewestSubclassSeesAMessageFirstAndWhatItAnswersGoesNoFurther) {
  const app_testing::ParentWindow parent;
  const HWND label = CreateWindowExA(0, "STATIC", "label", WS_CHILD, 0, 0, 50, 20, parent.get(), nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(label);
  int below = 0;
  int above = 0;
  ASSERT_TRUE(Subclass(label, CountingAsks, &below));
  ASSERT_TRUE(Subclass(label, Answering));
  ASSERT_TRUE(Subclass(label, CountingAsks, &above));
  EXPECT_EQ(42, SendMessageA(label, kAsk, 0, 0));
  EXPECT_EQ(1, above);
  EXPECT_EQ(0, below);
  // What no procedure answers still reaches the class, in the character set it was sent in.
  char text[16] = "";
  EXPECT_EQ(5, SendMessageA(label, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)));
  EXPECT_STREQ("label", text);
  wchar_t wide[16] = L"";
  EXPECT_EQ(5, SendMessageW(label, WM_GETTEXT, std::size(wide), reinterpret_cast<LPARAM>(wide)));
  EXPECT_STREQ(L"label", wide);
  DestroyWindow(label);
}

TEST(WindowPlumbing, CentresOnTheWorkAreaOfItsOwnMonitor) {
  ProbeWindow window;
  ASSERT_TRUE(window.handle());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window.handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  // Started in the work area's corner, as a window the system placed may be.
  SetWindowPos(window.handle(), nullptr, work.left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  window.SetClientSize(300, 200);
  window.CentreOnMonitor();

  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(300, client.right);
  EXPECT_EQ(200, client.bottom);
  RECT frame;
  GetWindowRect(window.handle(), &frame);
  EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
  EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
}

TEST(WindowPlumbing, AnotherDpiTakesTheSuggestedPlaceThenTellsTheWindow) {
  ProbeWindow window;
  ASSERT_TRUE(window.handle());
  RECT suggested{40, 30, 40 + 640, 30 + 420};
  SendMessageA(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT frame;
  GetWindowRect(window.handle(), &frame);
  EXPECT_TRUE(EqualRect(&suggested, &frame));
  EXPECT_EQ(std::vector<int>{144}, window.dpis);
}

TEST(WindowPlumbing, TheLoopEndsWithTheWindow) {
  ProbeWindow window;
  ASSERT_TRUE(window.handle());
  // The title bar's close button: the window goes, and so does its loop.
  PostMessageA(window.handle(), WM_CLOSE, 0, 0);
  window.RunUntilClosed();
  EXPECT_TRUE(window.Closed());
}

}  // namespace
}  // namespace wizard
