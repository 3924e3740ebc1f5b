#include "platform/win32/held_folder.h"

#include "platform/win32/file_copy.h"
#include "platform/win32/opened_entry.h"
#include "platform/win32/system_message.h"

namespace platform::win32 {

Result<std::string> Win32HeldFolder::ReadFile(std::string_view name) {
  const std::string full = PathOf(name);
  if (Status s = EnterOnce(held_, folder_, kLinkOnTheWay, "Cannot open file", full); !s.ok()) return s;
  const OpenedEntry in = held_->Open(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (!in.opened()) return OpenFailure(full, in.error());
  if (in.is_link()) return Status::LinkRefused(full, kLinkOnTheWay);
  if (in.is_folder()) return FileFailure("Cannot open file", full, ERROR_ACCESS_DENIED);
  return ReadOpened(in.handle(), full);
}

Status Win32HeldFolder::DeleteFile(std::string_view name) {
  const std::string full = PathOf(name);
  if (Status s = EnterOnce(held_, folder_, kLinkOnTheWay, "Cannot delete file", full); !s.ok()) return s;
  {
    const OpenedEntry entry = held_->Open(name, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!entry.opened()) {
      const Status failed = FileFailure("Cannot delete file", full, entry.error());
      // Told apart, so that the removal of what may not be there takes that for done.
      return entry.error() == ERROR_FILE_NOT_FOUND ? Status::NotFound(failed.message()) : failed;
    }
    if (entry.is_folder() && !entry.is_link()) return FileFailure("Cannot delete file", full, ERROR_ACCESS_DENIED);
  }
  if (!::DeleteFileA(full.c_str())) {
    const DWORD error = ::GetLastError();
    return FileFailure("Cannot delete file", full, error);
  }
  return Status::Ok();
}

}  // namespace platform::win32
