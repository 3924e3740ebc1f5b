/*
 * Keeps one copier open for the last pair of folders and sends every copy and move through it; a
 * call whose source or target folder differs replaces it.
 */
#include "platform/folder_copier_cache.h"

#include <utility>

namespace platform {

// Release leaves the folder names set, so after it only the null test makes the next call open the
// same folders again.
FolderCopier& FolderCopierCache::CopierOf(const PathBelow& source, const PathBelow& target) {
  // Most copies go between the folders of the last: those compare without a copy of a path.
  if (!copier_ || !source.In(source_folder_) || !target.In(target_folder_)) {
    source_folder_ = source.Folder();
    target_folder_ = target.Folder();
    copier_ = fs_.CopiesBetween(source_folder_, target_folder_);
  }
  return *copier_;
}

Status FolderCopierCache::Copy(const PathBelow& source, const PathBelow& target, const BeforeWrite& before_write) {
  return CopierOf(source, target).CopyAs(source.Name(), target.Name(), before_write);
}

// Only the folders of source and target count here; the file names come from copies.
void FolderCopierCache::CopyEach(const PathBelow& source, const PathBelow& target, std::span<FolderCopy> copies,
                                 const CopySteps& steps) {
  CopierOf(source, target).CopyEach(copies, steps);
}

Status FolderCopierCache::Move(const PathBelow& source, const PathBelow& target) {
  return CopierOf(source, target).MoveAs(source.Name(), target.Name());
}

}  // namespace platform
