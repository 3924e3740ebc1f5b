// A folder's lock as flock takes it on the folder itself: the lock belongs to the folder's
// inode, so every spelling and every link of one folder shares it, and it ends with the
// last descriptor, when the process ends too, leaving nothing behind on the disk.

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>

#include "platform/absolute_path.h"
#include "platform/native_system.h"
#include "platform/next_try.h"
#include "platform/posix/posix_io.h"

namespace platform {

namespace {

class FlockedFolder final : public FolderLock {
 public:
  explicit FlockedFolder(posix::FileDescriptor folder) : folder_(std::move(folder)) {}

 private:
  posix::FileDescriptor folder_;  // closing it unlocks
};

// A folder an install is yet to create is locked on the nearest folder above it that is
// there, which every later run on the same folder finds as well until it is made.
Result<posix::FileDescriptor> OpenNearestFolder(std::string native) {
  for (;;) {
    posix::FileDescriptor folder(::open(native.empty() ? "/" : native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) return folder;
    const int error = errno;
    const size_t slash = native.find_last_of('/');
    if ((error != ENOENT && error != ENOTDIR) || native.empty() || slash == std::string::npos)
      return Status::Fail("Cannot open " + posix::Quoted(native) + " to lock it: " + posix::Reason(error));
    native.resize(slash);
  }
}

}  // namespace

Result<std::unique_ptr<FolderLock>> NativeSystem::LockFolder(const std::string& path,
                                                             std::chrono::milliseconds wait) {
  const auto absolute = SystemAbsolutePath(path);
  if (!absolute.ok()) return absolute.status();
  auto folder = OpenNearestFolder(ToNativePath(absolute.value()));
  if (!folder.ok()) return folder.status();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(folder.value().get(), LOCK_EX | LOCK_NB) == 0)
      return std::unique_ptr<FolderLock>(std::make_unique<FlockedFolder>(std::move(folder).value()));
    if (errno != EWOULDBLOCK && errno != EINTR)
      return Status::Fail("Cannot lock " + posix::Quoted(absolute.value()) + ": " + posix::Reason(errno));
    // flock has no timeout.
    if (!WaitForNextTry(deadline)) return std::unique_ptr<FolderLock>();
  }
}

}  // namespace platform
