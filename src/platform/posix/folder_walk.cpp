#include "platform/posix/folder_walk.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "common/paths.h"

namespace platform::posix {

namespace {

// A missing folder on the way is told apart, as a missing file is, for a read that may
// take nothing there for an empty start.
Status Failure(const char* what, const std::string& core_path, int error) {
  std::string message = std::string(what) + " " + Quoted(core_path) + ". " + Reason(error);
  return error == ENOENT || error == ENOTDIR ? Status::NotFound(std::move(message)) : Status::Fail(std::move(message));
}

FileDescriptor OpenFolderAt(int above, const char* name) {
  return FileDescriptor(::openat(above, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FileDescriptor OpenRootAsItStands(const std::string& native) {
  return FileDescriptor(::open(native.empty() ? "/" : native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The root, as the user named it; made with every missing folder above it when asked.
Result<FileDescriptor> OpenRoot(const std::string& root, Walk walk, const char* what,
                                const std::string& failure_path) {
  const std::string native = root.empty() ? "." : ToNativePath(paths::RemoveBackslash(root));
  if (FileDescriptor fd = OpenRootAsItStands(native); fd.valid() || errno != ENOENT || walk != Walk::Create)
    return fd.valid() ? Result<FileDescriptor>(std::move(fd)) : Failure(what, failure_path, errno);
  for (size_t at = 1; at <= native.size(); ++at) {
    if (at != native.size() && native[at] != '/') continue;
    if (::mkdir(native.substr(0, at).c_str(), 0755) != 0 && errno != EEXIST) return Failure(what, failure_path, errno);
  }
  FileDescriptor fd = OpenRootAsItStands(native);
  if (!fd.valid()) return Failure(what, failure_path, errno);
  return fd;
}

// The whole way below the root in one call that refuses a link anywhere on it, where the
// kernel has one (Linux 5.6 on): a copy of thousands of files would otherwise spend more on
// opening folders than on copying. Nothing when the call is missing or the way holds
// anything the walk part by part must name or make: a link, a missing folder, a file.
std::optional<FileDescriptor> OpenAllTheWay(int root, const std::string& rest) {
  static std::atomic<bool> available{true};
  if (!available) return std::nullopt;
  std::string native;
  for (const std::string& part : paths::PathParts(rest)) native.append(native.empty() ? "" : "/").append(part);
  if (native.empty()) return std::nullopt;
  open_how how{};
  how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
  const long fd = ::syscall(SYS_openat2, root, native.c_str(), &how, sizeof how);
  if (fd >= 0) return FileDescriptor(static_cast<int>(fd));
  // Refused by a kernel without the call, or by a filter in front of it: never asked again.
  if (errno == ENOSYS || errno == EPERM || errno == E2BIG || errno == EINVAL) available = false;
  return std::nullopt;
}

}  // namespace

Result<FileDescriptor> OpenFolderBelow(const PathBelow& folder, Walk walk, const char* link_reason, const char* what,
                                       const std::string& failure_path) {
  Result<FileDescriptor> root = OpenRoot(folder.root, walk, what, failure_path);
  if (!root.ok()) return root;
  FileDescriptor current = std::move(root).value();
  if (std::optional<FileDescriptor> opened = OpenAllTheWay(current.get(), folder.rest)) return std::move(*opened);
  std::string reached = paths::RemoveBackslash(folder.root);
  for (const std::string& part : paths::PathParts(folder.rest)) {
    reached = paths::Join(reached, part);
    FileDescriptor next = OpenFolderAt(current.get(), part.c_str());
    if (!next.valid() && errno == ENOENT && walk == Walk::Create) {
      if (::mkdirat(current.get(), part.c_str(), 0755) != 0 && errno != EEXIST) return Failure(what, failure_path, errno);
      next = OpenFolderAt(current.get(), part.c_str());
    }
    if (!next.valid()) {
      const int error = errno;
      struct stat st {};
      if (::fstatat(current.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return Status::LinkRefused(reached, link_reason);
      return Failure(what, failure_path, error);
    }
    current = std::move(next);
  }
  return current;
}

Result<int> OpenOnce(FileDescriptor& held, const PathBelow& folder, const char* link_reason, const char* what,
                     const std::function<std::string()>& failure_path) {
  if (!held.valid()) {
    auto opened = OpenFolderBelow(folder, Walk::Open, link_reason, what, failure_path());
    if (!opened.ok()) return opened.status();
    held = std::move(opened).value();
  }
  return held.get();
}

}  // namespace platform::posix
