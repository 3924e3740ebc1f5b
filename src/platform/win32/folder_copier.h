#pragma once
// The backend's copies: the source and target folders entered below their roots through
// real folders only, and held, so that none can be swapped for a link while a copy goes
// through it, and many copies between the same two folders walk down to them once.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/folder_walk.h"

namespace platform::win32 {

class Win32FolderCopier final : public FolderCopier {
 public:
  // Each folder's rest is empty or ends in "\" (see Platform::CopiesBetween).
  Win32FolderCopier(PathBelow source_folder, PathBelow target_folder);

  Status CopyAs(std::string_view source_name, std::string_view target_name,
                const BeforeWrite& before_write) override;

 private:
  const PathBelow source_folder_;
  const PathBelow target_folder_;
  // What other walks hold of the way to each folder when the copier is made, kept until its
  // own walks are done: the copier that came before it usually went most of the way.
  const std::vector<LevelHold> source_along_;
  const std::vector<LevelHold> target_along_;
  std::optional<HeldFolders> source_;
  std::optional<HeldFolders> target_;
};

}  // namespace platform::win32
