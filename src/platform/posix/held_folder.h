#pragma once
// A folder below a chosen one, opened through real folders only and held, for reads and
// removals of the entries in it: each works relative to the held descriptor, so that a link
// swapped in above it later carries nothing elsewhere.

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/posix/posix_io.h"

namespace platform::posix {

class PosixHeldFolder final : public HeldFolder {
 public:
  // The folder's rest is empty or ends in "\" (see Platform::HoldFolder).
  explicit PosixHeldFolder(PathBelow folder) : folder_(std::move(folder)) {}

  // Not blocking, and only a plain file: a pipe standing there must not hang the program.
  // A link on the way or at the file is refused.
  Result<std::string> ReadFile(std::string_view name) override;
  Status DeleteFile(std::string_view name) override { return Remove(name, 0, "Cannot delete file"); }
  // unlinkat with these flags: AT_REMOVEDIR refuses anything but an empty real folder, a
  // plain unlink removes a link itself.
  Status Remove(std::string_view name, int flags, const char* what);

 private:
  std::string PathOf(std::string_view name) const { return PathBelow{folder_.root, folder_.rest + std::string(name)}.Full(); }

  const PathBelow folder_;
  FileDescriptor fd_{-1};
};

}  // namespace platform::posix
