#include "platform/folder_copier_cache.h"

#include <utility>

namespace platform {

namespace {

bool SameFolder(const PathBelow& a, const PathBelow& b) { return a.root == b.root && a.rest == b.rest; }

}  // namespace

Status FolderCopierCache::Copy(const PathBelow& source, const PathBelow& target, const BeforeWrite& before_write) {
  PathBelow source_folder{source.root, paths::ExtractFilePath(source.rest)};
  PathBelow target_folder{target.root, paths::ExtractFilePath(target.rest)};
  if (!copier_ || !SameFolder(source_folder, source_folder_) || !SameFolder(target_folder, target_folder_)) {
    copier_ = fs_.CopiesBetween(source_folder, target_folder);
    source_folder_ = std::move(source_folder);
    target_folder_ = std::move(target_folder);
  }
  return copier_->CopyAs(paths::ExtractFileName(source.rest), paths::ExtractFileName(target.rest), before_write);
}

}  // namespace platform
