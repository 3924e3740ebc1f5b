#include "platform/win32/opened_entry.h"

#include "platform/win32/final_path.h"

namespace platform::win32 {

OpenedEntry::OpenedEntry(const std::string& path, DWORD access, DWORD share, const std::wstring& expected)
    : file_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file_.valid() || !::GetFileInformationByHandle(file_.get(), &info)) {
    error_ = ::GetLastError();
    return;
  }
  attributes_ = info.dwFileAttributes;
  final_path_ = FinalPath(file_.get());
  // Wine opens what a Unix link names even when asked not to, and shows no reparse point
  // on the handle; only the name of what was opened tells that the open went elsewhere.
  led_elsewhere_ = !expected.empty() && !final_path_.empty() && !SameFinalPath(final_path_, expected);
}

}  // namespace platform::win32
