#pragma once

#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace platform::win32 {

// The system's text for an error code, without its trailing line break.
std::string SystemMessage(DWORD error);

// A failure in the backend's usual words: what was being done, the file in quotes, and the
// system's reason. The caller reads GetLastError() before building any text, since making
// a string may change it.
Status FileFailure(const std::string& what, const std::string& path, DWORD error);

}  // namespace platform::win32
