// The window of Setup.exe /UNINSTALL, driven as a user would under Wine: the undo's lines
// with their failures marked, a window that answers while the undo runs on its thread, no
// way out before the undo has ended, and Close, Enter or Esc once it has.

#include <windows.h>

#include <gtest/gtest.h>

#include <future>

#include "app/gdi/dpi.h"
#include "app/uninstall/front_end/uninstall_window.h"
#include "install/session/exit_code.h"

namespace {

// Runs the window's messages as its loop does until the undo has ended.
void PumpUntilEnded(uninstall::UninstallWindow& window) {
  MSG msg;
  while (!window.UndoEnded() && GetMessageA(&msg, nullptr, 0, 0) > 0) window.ProcessMessage(msg);
}

// A key pressed and let go on the window, as the keyboard delivers it.
void PressKey(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

uninstall::UndoJob LogWritten(std::function<int()> undo) {
  return {.undo = std::move(undo), .log_written = [] { return core::Status::Ok(); }};
}

TEST(UninstallWindowTest, ShowsTheLinesAsPage4DoesAndTheEndUnderThem) {
  uninstall::UninstallWindow window("Uninstall Sample - Deutsch");
  ASSERT_TRUE(window.handle());
  RECT client;
  GetClientRect(window.handle(), &client);
  const int dpi = wizard::WindowDpi(window.handle());
  EXPECT_EQ(wizard::Scale(520, dpi), client.right);
  EXPECT_EQ(wizard::Scale(300, dpi), client.bottom);

  window.Start(LogWritten([&window] {
    window.Progress().AddToLog("Removed C:\\IDE\\Deutsch.lang");
    window.Progress().LogFailure("Left C:\\IDE\\readme.txt: it changed since the install");
    return kExitFailed;
  }));
  PumpUntilEnded(window);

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
    std::promise<void> go_on;
    window.Start(LogWritten([done = go_on.get_future().share()] {
      done.wait();
      return kExitOk;
    }));
    PressKey(window.ProgressText().handle(), key);
    SendMessageA(window.handle(), WM_CLOSE, 0, 0);
    window.AnswerWaitingMessages();
    ASSERT_FALSE(window.Closed()) << "closed by key " << key << " while the undo ran";

    go_on.set_value();
    PumpUntilEnded(window);
    EXPECT_FALSE(window.ProgressText().IsFailure(0));
    PressKey(GetFocus(), key);
    EXPECT_EQ(kExitOk, window.WaitForClose()) << "key " << key;
    EXPECT_TRUE(window.Closed()) << "key " << key;
  }
}

// The undo asks the window from its own thread, as another program would: a window whose
// thread ran the undo, or waited for it, would not answer until the undo had ended.
TEST(UninstallWindowTest, AnswersWhileTheUndoRuns) {
  uninstall::UninstallWindow window("Uninstall Sample - Deutsch");
  ASSERT_TRUE(window.handle());
  struct Seen {
    bool own_thread = false;
    bool answered = false;
    bool close_enabled = true;
    bool still_there = false;
  } seen;
  window.Start(LogWritten([&] {
    window.Progress().AddToLog("Removed C:\\IDE\\Deutsch.lang");
    // Sent from the window's own thread, a message would be answered however the window waits.
    seen.own_thread = GetCurrentThreadId() != GetWindowThreadProcessId(window.handle(), nullptr);
    DWORD_PTR length = 0;
    seen.answered = SendMessageTimeoutA(window.handle(), WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 60000, &length) != 0 &&
                    length > 0;
    seen.close_enabled = IsWindowEnabled(window.CloseButton()) != FALSE;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window.handle(), WM_CLOSE, 0, 0, SMTO_BLOCK, 60000, &ignored);
    seen.still_there = IsWindow(window.handle()) != FALSE;
    return kExitOk;
  }));
  PumpUntilEnded(window);
  EXPECT_TRUE(seen.own_thread);
  EXPECT_TRUE(seen.answered);
  EXPECT_FALSE(seen.close_enabled);
  EXPECT_TRUE(seen.still_there);
  ASSERT_EQ(2, window.ProgressText().Count());
  EXPECT_EQ("Removed C:\\IDE\\Deutsch.lang", window.ProgressText().Line(0));
  EXPECT_EQ("Uninstalled: everything the install changed is as it was before.", window.Status());
}

// What the undo could not do to the end, and a log that was not written, are lines marked.
TEST(UninstallWindowTest, AnUndoThatThrowsOrLeavesNoLogEndsWithItsLineMarked) {
  struct Case {
    const char* name;
    uninstall::UndoJob job;
    int code;
    const char* last_line;
  };
  Case cases[] = {
      {"runs out of memory", LogWritten([]() -> int { throw std::bad_alloc(); }), kExitFailed,
       "The log was not written: the undo ended early: std::bad_alloc"},
      {"log not written",
       {.undo = [] { return kExitOk; }, .log_written = [] { return core::Status::Fail("C:\\Temp\\undo.log: no space"); }},
       kExitOk, "The log was not written: C:\\Temp\\undo.log: no space"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    uninstall::UninstallWindow window("Uninstall Sample - Deutsch");
    window.Start(std::move(c.job));
    PumpUntilEnded(window);
    const wizard::TProgressText& text = window.ProgressText();
    ASSERT_EQ(2, text.Count());
    EXPECT_EQ(c.last_line, text.Line(1));
    EXPECT_TRUE(text.IsFailure(1));
    EXPECT_TRUE(IsWindowEnabled(window.CloseButton()));
    PressKey(GetFocus(), VK_RETURN);
    EXPECT_EQ(c.code, window.WaitForClose());
  }
}

}  // namespace
