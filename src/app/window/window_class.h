#pragma once
// The window classes of the program's own windows, registered with its module and the
// arrow cursor.

#include <windows.h>

namespace wizard {

struct WindowClass {
  const char* name;
  WNDPROC procedure;
  UINT style = 0;
  const char* icon = nullptr;  // a resource of the module; none: the system's
  HBRUSH background = nullptr;
};

// Registers the class unless it is registered already, as every window of a class asks
// for it again.
void RegisterWindowClass(const WindowClass& window_class);

}  // namespace wizard
