#include "platform/win32/folder_walk.h"

#include "platform/platform.h"
#include "platform/win32/final_path.h"

namespace platform::win32 {

namespace {

// Listing is asked for along with the attributes because only an open that asks for some
// access to the contents takes part in sharing; an attributes-only handle would let the
// folder be renamed while held. FILE_SHARE_DELETE is left out for the same reason.
constexpr DWORD kHoldAccess = FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY;
constexpr DWORD kHoldShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

HeldFolders::HeldFolders(std::string root) : root_(std::move(root)) {
  const ScopedFile folder(::CreateFileA(root_.empty() ? "." : root_.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (folder.valid()) final_ = FinalPath(folder.get());
}

std::string HeldFolders::Below(std::string_view name) const {
  return rest_.empty() ? std::string(name) : rest_ + "\\" + std::string(name);
}

OpenedEntry HeldFolders::Open(std::string_view name, DWORD access, DWORD share) const {
  const std::wstring expected = final_.empty() || name.empty() ? std::wstring() : FinalPathBelow(final_, name);
  return OpenedEntry(PathBelow{root_, Below(name)}.Full(), access, share, expected);
}

HeldFolders::Found HeldFolders::Enter(std::string_view part, bool create) {
  path_ = PathBelow{root_, Below(part)}.Full();
  OpenedEntry entry = Open(part, kHoldAccess, kHoldShare);
  if (!entry.opened() && entry.missing() && create) {
    if (!::CreateDirectoryA(path_.c_str(), nullptr)) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_ALREADY_EXISTS) {
        error_ = error;
        return Found::Failed;
      }
    }
    entry = Open(part, kHoldAccess, kHoldShare);
  }
  if (!entry.opened()) {
    error_ = entry.error();
    return entry.missing() ? Found::Missing : Found::Failed;
  }
  if (entry.is_link()) return Found::Link;
  if (!entry.is_folder()) return Found::NotFolder;
  final_ = entry.final_path();
  rest_ = Below(part);
  held_.push_back(entry.Take());
  return Found::Folder;
}

}  // namespace platform::win32
