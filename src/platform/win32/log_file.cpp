#include "platform/log_file.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "common/paths.h"
#include "platform/win32/file_copy.h"
#include "platform/win32/folder_walk.h"
#include "platform/win32/opened_entry.h"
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
  // cache outlives a killed process. A handle that may only append writes at the end
  // whatever another run added meanwhile; the end is sought for one that may also empty
  // the file.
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
  // An existing file is opened as it is (a link or junction itself, never what it names;
  // OpenedEntry also tells where Wine followed a Unix link), and only a missing one is
  // created, by a creation that fails at any name taken, a dangling link too. The handle
  // then says what was opened. No security attributes: a new file takes the folder's
  // inherited rights. Another run may add to the same default log meanwhile, so writing
  // is shared, and only a fresh log, the run's own, may be written anywhere but at its end.
  Result<std::unique_ptr<LogFile>> Open(const std::string& path, Start start) override {
    const DWORD access = GENERIC_READ | FILE_APPEND_DATA | (start == Start::Fresh ? FILE_WRITE_DATA : 0);
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const win32::HeldFolders folder(paths::ExtractFilePath(path));
    win32::OpenedEntry entry = folder.Open(paths::ExtractFileName(path), access, kShare);
    if (!entry.opened() && !entry.missing()) return FileFailure("Cannot open file", path, entry.error());
    if (entry.opened() && (entry.is_link() || entry.is_folder())) return LogNotPlainFile(path);
    ScopedFile file = entry.opened() ? entry.Take()
                                     : ScopedFile(::CreateFileA(path.c_str(), access, kShare, nullptr, CREATE_NEW,
                                                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                                                nullptr));
    if (!file.valid()) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS) return LogNotPlainFile(path);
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
    if (!plain) return LogNotPlainFile(path);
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
