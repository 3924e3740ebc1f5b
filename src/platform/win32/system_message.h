#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// The system's text for an error code, without its trailing line break.
std::string SystemMessage(DWORD error);

}  // namespace platform::win32
