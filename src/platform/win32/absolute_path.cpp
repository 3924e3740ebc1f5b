// Absolute paths on Windows: what the system itself makes of a path against the current
// folder and drive, through the ANSI function as every path of the backend goes.

#include <windows.h>

#include <string>

#include "platform/absolute_path.h"
#include "platform/win32/system_message.h"

namespace platform {

Result<std::string> SystemAbsolutePath(const std::string& core_path) {
  std::string full(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = ::GetFullPathNameA(core_path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return win32::FileFailure("Cannot resolve path", core_path, ::GetLastError());
    if (n < full.size()) {
      full.resize(n);
      return full;
    }
    full.resize(n);  // n counts the terminating zero when the buffer was too small
  }
}

}  // namespace platform
