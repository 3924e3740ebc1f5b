#pragma once
// Answers the message boxes a test provokes: each one is closed with OK as soon as it
// shows, and its text is kept for the test to check. Without this a modal box would wait
// for a user who is not there.

#include <windows.h>

#include <string>
#include <vector>

namespace app_testing {

class MessageBoxCatcher {
 public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

  // The texts of the boxes shown so far, oldest first.
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);

  HHOOK hook_ = nullptr;
  std::vector<std::string> texts_;
};

}  // namespace app_testing
