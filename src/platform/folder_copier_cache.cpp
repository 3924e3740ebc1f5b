#include "platform/folder_copier_cache.h"

#include <utility>

namespace platform {

Status FolderCopierCache::Copy(const PathBelow& source, const PathBelow& target, const BeforeWrite& before_write) {
  // Most copies go between the folders of the last: those compare without a copy of a path.
  if (!copier_ || !source.In(source_folder_) || !target.In(target_folder_)) {
    source_folder_ = source.Folder();
    target_folder_ = target.Folder();
    copier_ = fs_.CopiesBetween(source_folder_, target_folder_);
  }
  return copier_->CopyAs(source.Name(), target.Name(), before_write);
}

}  // namespace platform
