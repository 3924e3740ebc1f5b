#include "message_box_catcher.h"

#include <stdexcept>

namespace app_testing {

namespace {

std::vector<std::string>* active_texts = nullptr;

std::string ClassName(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// A message box is a dialog whose text sits in a static control; its icon is a static
// without text.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM found) {
  char text[1024] = "";
  if (ClassName(child) == "Static" && GetWindowTextA(child, text, sizeof text) > 0) {
    *reinterpret_cast<std::string*>(found) = text;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher() {
  if (active_texts) throw std::logic_error("one MessageBoxCatcher at a time");
  active_texts = &texts_;
  hook_ = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
  if (!hook_) throw std::runtime_error("cannot hook the thread's windows");
}

MessageBoxCatcher::~MessageBoxCatcher() {
  UnhookWindowsHookEx(hook_);
  active_texts = nullptr;
}

LRESULT CALLBACK MessageBoxCatcher::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && active_texts) {
    HWND box = reinterpret_cast<HWND>(wparam);
    if (ClassName(box) == "#32770") {
      std::string text;
      EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
      active_texts->push_back(text);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace app_testing
