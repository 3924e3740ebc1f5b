#pragma once
// The copier of the folders the last copy went between: copies that come folder by folder,
// as an install's and an undo's do, open each pair of folders once.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform {

class FolderCopierCache {
 public:
  explicit FolderCopierCache(Platform& fs) : fs_(fs) {}

  // Copies the file `source` to `target` (Platform::CopyFile), through the copier of their
  // folders: the last one when the folders are the same, else a new one.
  Status Copy(const PathBelow& source, const PathBelow& target, const BeforeWrite& before_write);
  // FolderCopier::MoveAs of the file `source` to `target`, through the same copiers.
  Status Move(const PathBelow& source, const PathBelow& target);
  // FolderCopier::CopyEach between the folders of the files `source` and `target`.
  void CopyEach(const PathBelow& source, const PathBelow& target, std::span<FolderCopy> copies,
                const CopySteps& steps);
  // Lets the folders of the last copy go, so that they can be removed.
  void Release() { copier_.reset(); }

 private:
  FolderCopier& CopierOf(const PathBelow& source, const PathBelow& target);

  Platform& fs_;
  std::unique_ptr<FolderCopier> copier_;
  PathBelow source_folder_;
  PathBelow target_folder_;
};

}  // namespace platform
