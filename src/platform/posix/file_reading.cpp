#include "platform/posix/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/paths.h"

namespace platform::posix {

Status OpenFailure(const std::string& path, int error) {
  std::string message = "Cannot open file " + Quoted(path) + ". " + Reason(error);
  return error == ENOENT || error == ENOTDIR ? Status::NotFound(std::move(message)) : Status::Fail(std::move(message));
}

Result<std::string> ReadAll(int fd, size_t expected_size) {
  std::string data;
  const auto read = ReadInto(fd, expected_size, data);
  if (!read.ok()) return read.status();
  data.resize(read.value().size());
  return data;
}

Result<std::string_view> ReadInto(int fd, size_t expected_size, std::string& data, size_t at) {
  if (data.size() < at + expected_size + 1) data.resize(std::max<size_t>(at + expected_size + 1, 4096));
  size_t filled = 0;
  for (;;) {
    if (at + filled == data.size()) data.resize(2 * data.size());
    const ssize_t n = ::read(fd, data.data() + at + filled, data.size() - at - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::Fail(Reason(errno));
    }
    filled += static_cast<size_t>(n);
    // A read short of the room that brings the file to the size it was looked at with is
    // its end: a plain file is read short only there, and the read that would say so
    // again costs a call per file of a copy.
    if (filled == expected_size && at + filled < data.size()) break;
  }
  return std::string_view(data.data() + at, filled);
}

Result<std::string> ReadOpened(const FileDescriptor& fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Status::Fail("Cannot read file " + Quoted(path) + ". " + Reason(errno));
  if (!S_ISREG(st.st_mode))
    return Status::Fail("Cannot open file " + Quoted(path) + ". " + Reason(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
  auto data = ReadAll(fd.get(), static_cast<size_t>(st.st_size));
  if (!data.ok()) return Status::Fail("Cannot read file " + Quoted(path) + ". " + data.message());
  return data;
}

bool IsLinkAt(int folder, const std::string& name) {
  struct stat st {};
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace platform::posix
