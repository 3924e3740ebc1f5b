// The program's own path and the removals at the next start; the system's other services
// are in files of their own.

#include <windows.h>

#include "common/display_text.h"
#include "platform/native_system.h"
#include "platform/win32/system_message.h"

namespace platform {

std::string NativeSystem::ProgramPath() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) return buffer.substr(0, n);
    buffer.resize(buffer.size() * 2);
  }
}

Status NativeSystem::DeleteAtRestart(const std::string& path) {
  if (::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return Status::Ok();
  const DWORD error = ::GetLastError();
  return Status::Fail("Cannot have " + display::Quoted(path) + " removed at the next start. " +
                      win32::SystemMessage(error));
}

System& TheSystem() {
  static NativeSystem instance;
  return instance;
}

}  // namespace platform
