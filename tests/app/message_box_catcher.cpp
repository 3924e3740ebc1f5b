#include "message_box_catcher.h"

#include <stdexcept>
#include <utility>

namespace app_testing {

namespace {

MessageBoxCatcher* active = nullptr;

std::string ClassName(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// A message box is a dialog whose text sits in a static control and whose icon is a static
// without text.
struct BoxParts {
  std::string text;
  HICON icon = nullptr;
};

BOOL CALLBACK CollectParts(HWND child, LPARAM found) {
  auto& parts = *reinterpret_cast<BoxParts*>(found);
  if (ClassName(child) != "Static") return TRUE;
  char text[2048] = "";
  if (GetWindowTextA(child, text, sizeof text) > 0) {
    parts.text = text;
  } else if (HICON icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0))) {
    parts.icon = icon;
  }
  return TRUE;
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher() {
  if (active) throw std::logic_error("one MessageBoxCatcher at a time");
  active = this;
  hook_ = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
  if (!hook_) throw std::runtime_error("cannot hook the thread's windows");
}

MessageBoxCatcher::~MessageBoxCatcher() {
  UnhookWindowsHookEx(hook_);
  active = nullptr;
}

std::vector<std::string> MessageBoxCatcher::texts() const {
  std::vector<std::string> texts;
  for (const CaughtBox& box : boxes_) texts.push_back(box.text);
  return texts;
}

void MessageBoxCatcher::Catch(HWND box) {
  BoxParts parts;
  EnumChildWindows(box, CollectParts, reinterpret_cast<LPARAM>(&parts));
  // The box has put the focus on its default button, which Enter presses.
  HWND focus = GetFocus();
  const int default_button = focus && IsChild(box, focus) ? GetDlgCtrlID(focus) : 0;
  CaughtBox caught{parts.text, parts.icon, default_button, 0};
  if (!answers_.empty()) {
    caught.answer = answers_.front();
    answers_.pop_front();
  } else {
    caught.answer = caught.default_button ? caught.default_button : IDOK;
  }
  PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(caught.answer), 0);
  boxes_.push_back(std::move(caught));
}

// The box is looked at once its own loop runs, when it has set itself up; a timer of the
// thread fires there.
void CALLBACK MessageBoxCatcher::CatchShownBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (active && active->shown_box_) active->Catch(std::exchange(active->shown_box_, nullptr));
}

LRESULT CALLBACK MessageBoxCatcher::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && active) {
    HWND box = reinterpret_cast<HWND>(wparam);
    if (ClassName(box) == "#32770" && box != active->shown_box_) {
      active->shown_box_ = box;
      SetTimer(nullptr, 0, 1, CatchShownBox);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace app_testing
