/*
 * Turns a Win32 error code into readable text and builds from it the failed Status that names the
 * action and the file.
 */
#include "platform/win32/system_message.h"

#include "common/text.h"

namespace platform::win32 {

std::string SystemMessage(DWORD error) {
  char* buffer = nullptr;
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  // On failure n is 0 and buffer stays null, which LocalFree accepts.
  std::string message = n ? text::Trim(std::string_view(buffer, n)) : "System error " + std::to_string(error);
  ::LocalFree(buffer);
  return message;
}

Status FileFailure(const std::string& what, const std::string& path, DWORD error) {
  return Status::Fail(text::Cat({what, " \"", path, "\". ", SystemMessage(error)}));
}

}  // namespace platform::win32
