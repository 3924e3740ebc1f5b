#pragma once
// A hidden top-level window for a control under test to live in.

#include <windows.h>

namespace app_testing {

class ParentWindow {
 public:
  ParentWindow()
      : window_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr)) {}
  ~ParentWindow() { DestroyWindow(window_); }
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

}  // namespace app_testing
