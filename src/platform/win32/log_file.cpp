#include "platform/log_file.h"

#include <windows.h>

#include <memory>
#include <string>

#include "platform/win32/file_copy.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::FileFailure;
using win32::ScopedFile;

class Win32LogFile final : public LogFile {
 public:
  Win32LogFile(ScopedFile file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

  // Written unbuffered by the process: WriteFile hands the bytes to the system, whose
  // cache outlives a killed process.
  Status Append(std::string_view bytes) override {
    LARGE_INTEGER end{};
    if (!::SetFilePointerEx(file_.get(), LARGE_INTEGER{}, &end, FILE_END) || !win32::WriteAll(file_.get(), bytes)) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot write file", path_, error);
    }
    return Status::Ok();
  }

  Result<std::string> Contents() override {
    std::string data;
    char buffer[1 << 16];
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN)) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot read file", path_, error);
    }
    for (;;) {
      DWORD read = 0;
      if (!::ReadFile(file_.get(), buffer, sizeof buffer, &read, nullptr)) {
        const DWORD error = ::GetLastError();
        return FileFailure("Cannot read file", path_, error);
      }
      if (read == 0) return data;
      data.append(buffer, read);
    }
  }

 private:
  ScopedFile file_;
  std::string path_;
};

class Win32LogFiles final : public LogFiles {
 public:
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link or junction itself rather than what it names,
  // and creates nothing through it; the handle then says what was opened. No security
  // attributes: a new file takes the folder's inherited rights. Another run may add to the
  // same default log meanwhile, so writing is shared.
  Result<std::unique_ptr<LogFile>> Open(const std::string& path, Start start) override {
    ScopedFile file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot open file", path, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot open file", path, error);
    }
    const bool plain = ::GetFileType(file.get()) == FILE_TYPE_DISK &&
                       (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
                       info.nNumberOfLinks == 1;
    if (!plain) return Status::LinkRefused(path, kLogNotPlainFile);
    if (start == Start::Fresh && !::SetEndOfFile(file.get())) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot write file", path, error);
    }
    return std::unique_ptr<LogFile>(std::make_unique<Win32LogFile>(std::move(file), path));
  }

  Status Replace(const std::string& path, std::string_view bytes) override {
    return SystemPlatform().WriteFileAtomic(path, bytes);
  }
};

}  // namespace

LogFiles& SystemLogFiles() {
  static Win32LogFiles instance;
  return instance;
}

}  // namespace platform
