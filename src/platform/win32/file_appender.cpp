#include "platform/win32/file_appender.h"

#include "platform/win32/file_copy.h"
#include "platform/win32/system_message.h"

namespace platform::win32 {

Status Win32FileAppender::Append(std::string_view bytes) {
  if (!file_.valid()) {
    file_ = ScopedFile(::CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_.valid()) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot open file", path_, error);
    }
  }
  if (!WriteAll(file_.get(), bytes)) {
    const DWORD error = ::GetLastError();
    return FileFailure("Cannot write file", path_, error);
  }
  return Status::Ok();
}

}  // namespace platform::win32
