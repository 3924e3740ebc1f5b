#pragma once
// The text of a window or control, whatever its length (a progress text runs long).

#include <windows.h>

#include <string>

namespace wizard {

std::string WindowText(HWND window);

}  // namespace wizard
