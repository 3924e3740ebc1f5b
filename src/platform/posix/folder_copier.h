#pragma once
// The backend's copies: the source and target folders opened below their roots through
// real folders only, and held, so that a link swapped in on the way after the check
// carries no read or write elsewhere, and many copies between the same two folders walk
// down to them once.

#include <sys/stat.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/posix/posix_io.h"

namespace platform::posix {

class PosixFolderCopier final : public FolderCopier {
 public:
  // Each folder's rest is empty or ends in "\" (see Platform::CopiesBetween).
  PosixFolderCopier(PathBelow source_folder, PathBelow target_folder);

  Status CopyAs(std::string_view source_name, std::string_view target_name,
                const BeforeWrite& before_write) override;
  Status MoveAs(std::string_view source_name, std::string_view target_name) override;
  // The sources of the copies read into one buffer and told, then written, in parts.
  void CopyEach(std::span<FolderCopy> copies, const CopySteps& steps) override;

 private:
  // A source file opened, only a plain one, and looked at.
  struct Source {
    FileDescriptor fd;
    struct stat st;
  };
  std::string SourcePath(const std::string& name) const;
  std::string TargetPath(const std::string& name) const;
  Result<Source> OpenSource(const std::string& name);
  Result<int> OpenTarget(const std::string& name);
  Status CopyOpened(const Source& source, const std::string& from_name, const std::string& to_name,
                    const BeforeWrite& before_write);
  // The source's bytes read into the buffer from `at` on and told, the target folder open.
  Result<std::string_view> ReadAndTell(const Source& source, const std::string& from_name, const std::string& to_name,
                                       size_t at, const BeforeWrite& before_write);

  const PathBelow source_folder_;
  const PathBelow target_folder_;
  FileDescriptor source_{-1};
  FileDescriptor target_{-1};
  std::string buffer_;  // the bytes read to be told, kept from copy to copy
};

}  // namespace platform::posix
