#include "platform/folder_copier_cache.h"

#include <utility>

namespace platform {

namespace {

bool InFolder(const PathBelow& path, const PathBelow& folder) {
  return path.root == folder.root && paths::FolderPart(path.rest) == folder.rest;
}

}  // namespace

Status FolderCopierCache::Copy(const PathBelow& source, const PathBelow& target, const BeforeWrite& before_write) {
  // Most copies go between the folders of the last: those compare without a copy of a path.
  if (!copier_ || !InFolder(source, source_folder_) || !InFolder(target, target_folder_)) {
    source_folder_ = {source.root, std::string(paths::FolderPart(source.rest))};
    target_folder_ = {target.root, std::string(paths::FolderPart(target.rest))};
    copier_ = fs_.CopiesBetween(source_folder_, target_folder_);
  }
  return copier_->CopyAs(std::string_view(source.rest).substr(source_folder_.rest.size()),
                         std::string_view(target.rest).substr(target_folder_.rest.size()), before_write);
}

}  // namespace platform
