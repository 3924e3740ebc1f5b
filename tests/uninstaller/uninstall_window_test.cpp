// The window of Setup.exe /UNINSTALL, driven as a user would under Wine: the undo's lines
// with their failures marked, no way out while the undo runs, and Close, Enter or Esc once
// it has ended.

#include <windows.h>

#include <gtest/gtest.h>

#include "app/gdi/dpi.h"
#include "app/uninstall/front_end/uninstall_window.h"

namespace {

void Pump(uninstall::UninstallWindow& window) {
  MSG msg;
  while (!window.Closed() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) window.ProcessMessage(msg);
}

// A key pressed and let go on the window, as the keyboard delivers it.
void PressKey(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

TEST(UninstallWindowTest, ShowsTheLinesAsPage4DoesAndTheEndUnderThem) {
  uninstall::UninstallWindow window("Uninstall Sample - Deutsch");
  ASSERT_TRUE(window.handle());
  RECT client;
  GetClientRect(window.handle(), &client);
  const int dpi = wizard::WindowDpi(window.handle());
  EXPECT_EQ(wizard::Scale(520, dpi), client.right);
  EXPECT_EQ(wizard::Scale(300, dpi), client.bottom);

  window.AddToLog("Removed C:\\IDE\\Deutsch.lang");
  window.LogFailure("Left C:\\IDE\\readme.txt: it changed since the install");
  window.Ended("Finished with errors: what is named in the lines marked was left.", true);

  const wizard::TProgressText& text = window.ProgressText();
  ASSERT_EQ(3, text.Count());
  const bool marked[] = {false, true, true};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(marked[i], text.IsFailure(i)) << text.Line(i);
  EXPECT_EQ("Finished with errors: what is named in the lines marked was left.", text.Line(2));
  EXPECT_EQ(text.Line(2), window.Status());
  EXPECT_TRUE(IsWindowEnabled(window.CloseButton()));
  EXPECT_EQ(window.CloseButton(), GetFocus());
}

TEST(UninstallWindowTest, ClosesOnlyOnceTheUndoHasEnded) {
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    uninstall::UninstallWindow window("Uninstall Sample - Deutsch");
    ASSERT_TRUE(window.handle());
    EXPECT_FALSE(IsWindowEnabled(window.CloseButton()));
    PressKey(window.ProgressText().handle(), key);
    SendMessageA(window.handle(), WM_CLOSE, 0, 0);
    Pump(window);
    ASSERT_FALSE(window.Closed()) << "closed by key " << key << " while the undo ran";

    window.Ended("Uninstalled: everything the install changed is as it was before.", false);
    EXPECT_FALSE(window.ProgressText().IsFailure(0));
    PressKey(GetFocus(), key);
    Pump(window);
    EXPECT_TRUE(window.Closed()) << "key " << key;
  }
}

}  // namespace
