/*
 * Adds bytes at the end of a file, keeping the descriptor in fd_ between calls.
 */
#include "platform/posix/file_appender.h"

#include <fcntl.h>

namespace platform::posix {

Status PosixFileAppender::Append(std::string_view bytes) {
  if (!fd_.valid()) {
    // O_APPEND makes each write land at the file's current end, even after another process has
    // added to it; O_NOFOLLOW fails the open when the path's last part is a link.
    fd_ = FileDescriptor(::open(ToNativePath(path_).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd_.valid()) return Status::Fail("Cannot open file " + Quoted(path_) + ". " + Reason(errno));
  }
  if (!WriteAll(fd_.get(), bytes)) return Status::Fail("Cannot write file " + Quoted(path_) + ". " + Reason(errno));
  return Status::Ok();
}

}  // namespace platform::posix
