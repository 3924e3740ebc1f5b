#pragma once
// Answers the message boxes a test provokes: each one is answered as soon as it shows, with
// the answer the test queued for it or else its default button (as Enter would), and what
// it showed is kept for the test to check. Without this a modal box would wait for a user
// who is not there.

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace app_testing {

struct CaughtBox {
  std::string text;
  HICON icon = nullptr;    // the system icon shown, or none
  int default_button = 0;  // IDOK, IDNO...
  int answer = 0;          // the button the catcher pressed
};

class MessageBoxCatcher {
 public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

  // The next box shown is answered with this button (IDYES, IDCANCEL...); answers queue up.
  void Answer(int button) { answers_.push_back(button); }

  // The boxes shown so far, oldest first, and their texts.
  const std::vector<CaughtBox>& boxes() const { return boxes_; }
  std::vector<std::string> texts() const;

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);
  static void CALLBACK CatchShownBox(HWND, UINT, UINT_PTR timer, DWORD);
  void Catch(HWND box);

  HHOOK hook_ = nullptr;
  HWND shown_box_ = nullptr;  // activated, not answered yet
  std::deque<int> answers_;
  std::vector<CaughtBox> boxes_;
};

}  // namespace app_testing
