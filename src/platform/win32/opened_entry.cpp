#include "platform/win32/opened_entry.h"

#include "platform/win32/final_path.h"

namespace platform::win32 {

OpenedEntry::OpenedEntry(const std::string& path, DWORD access, DWORD share, const std::wstring& expected)
    : file_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)) {
  // Only the attributes: GetFileInformationByHandle also reads the volume's serial number,
  // which under Wine costs more than the open itself, for every folder and file a walk opens.
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!file_.valid() || !::GetFileInformationByHandleEx(file_.get(), FileAttributeTagInfo, &info, sizeof info)) {
    error_ = ::GetLastError();
    return;
  }
  attributes_ = info.FileAttributes;
  final_path_ = FinalPath(file_.get());
  // Wine opens what a Unix link names even when asked not to, and shows no reparse point
  // on the handle; only the name of what was opened tells that the open went elsewhere.
  led_elsewhere_ = !expected.empty() && !final_path_.empty() && !SameFinalPath(final_path_, expected);
}

}  // namespace platform::win32
