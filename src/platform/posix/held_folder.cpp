/*
 * Reads and removes entries by name within one folder. Both operations first go through OpenOnce,
 * which walks to the folder on the first call and hands back the held descriptor afterwards, then
 * work relative to that descriptor. A failed walk leaves nothing held, so the next call walks
 * again.
 */
#include "platform/posix/held_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/file_reading.h"
#include "platform/posix/folder_walk.h"

namespace platform::posix {

Result<std::string> PosixHeldFolder::ReadFile(std::string_view name_view) {
  const std::string name(name_view);
  const std::string full = PathOf(name);
  const auto folder = OpenOnce(fd_, folder_, kLinkOnTheWay, "Cannot open file", [&] { return full; });
  if (!folder.ok()) return folder.status();
  const FileDescriptor fd(::openat(folder.value(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    // Kept first, because the look for a link may make system calls of its own that overwrite
    // errno.
    const int error = errno;
    if (IsLinkAt(folder.value(), name)) return Status::LinkRefused(full, kLinkOnTheWay);
    return OpenFailure(full, error);
  }
  return ReadOpened(fd, full);
}

Status PosixHeldFolder::Remove(std::string_view name_view, int flags, const char* what) {
  const std::string name(name_view);
  const std::string full = PathOf(name);
  const auto folder = OpenOnce(fd_, folder_, kLinkOnTheWay, what, [&] { return full; });
  if (!folder.ok()) return folder.status();
  if (::unlinkat(folder.value(), name.c_str(), flags) != 0) {
    // Saved before the message is built, since the string work may change errno.
    const int error = errno;
    std::string message = std::string(what) + " " + Quoted(full) + ". " + Reason(error);
    // Told apart, so that the removal of what may not be there takes that for done.
    return error == ENOENT ? Status::NotFound(std::move(message)) : Status::Fail(std::move(message));
  }
  return Status::Ok();
}

}  // namespace platform::posix
