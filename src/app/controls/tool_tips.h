#pragma once
// The tooltips of the form's buttons; the window goes with its owner.

#include <windows.h>

namespace wizard {

class TToolTips {
 public:
  void Create(HWND owner);
  bool Made() const { return tips_ != nullptr; }
  // Nothing before Create.
  void Add(HWND tool, const char* text);

 private:
  HWND tips_ = nullptr;
};

}  // namespace wizard
