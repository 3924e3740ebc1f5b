#include "platform/posix/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "common/paths.h"
#include "platform/path_below.h"

namespace platform::posix {

namespace {

Status Failure(const char* what, const std::string& core_path, int error) {
  return Status::Fail(std::string(what) + " " + Quoted(core_path) + ". " + Reason(error));
}

FileDescriptor OpenFolderAt(int above, const char* name) {
  return FileDescriptor(::openat(above, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The root, as the user named it; made with every missing folder above it when asked.
Result<FileDescriptor> OpenRoot(const std::string& root, Walk walk, const char* what,
                                const std::string& failure_path) {
  const std::string native = root.empty() ? "." : ToNativePath(paths::RemoveBackslash(root));
  if (walk == Walk::Create) {
    for (size_t at = 1; at <= native.size(); ++at) {
      if (at != native.size() && native[at] != '/') continue;
      if (::mkdir(native.substr(0, at).c_str(), 0755) != 0 && errno != EEXIST)
        return Failure(what, failure_path, errno);
    }
  }
  FileDescriptor fd(::open(native.empty() ? "/" : native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return Failure(what, failure_path, errno);
  return fd;
}

}  // namespace

Result<FileDescriptor> OpenFolderBelow(const PathBelow& folder, Walk walk, const char* link_reason, const char* what,
                                       const std::string& failure_path) {
  Result<FileDescriptor> root = OpenRoot(folder.root, walk, what, failure_path);
  if (!root.ok()) return root;
  FileDescriptor current = std::move(root).value();
  std::string reached = paths::RemoveBackslash(folder.root);
  for (const std::string& part : PathParts(folder.rest)) {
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

}  // namespace platform::posix
