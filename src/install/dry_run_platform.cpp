/*
 * Keeps writes and copies in memory instead of on disk. Reads try written_ before real_, so a
 * later step sees what an earlier one would have left.
 */
#include "install/dry_run_platform.h"

#include <algorithm>
#include <utility>

platform::Result<std::string> DryRunPlatform::ReadFile(const std::string& path) {
  if (const auto it = written_.find(path); it != written_.end()) return it->second;
  return real_.ReadFile(path);
}

platform::Status DryRunPlatform::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  // A path is listed once, at its first save, though a later write replaces its bytes.
  if (std::find(saved_.begin(), saved_.end(), path) == saved_.end()) saved_.push_back(path);
  written_[path] = std::string(bytes);
  return platform::Status::Ok();
}

platform::Status DryRunPlatform::CopyFile(const std::string& source, const std::string& target) {
  // Copies an earlier step's bytes if there are any; the target does not join saved_.
  auto bytes = ReadFile(source);
  if (!bytes.ok()) return bytes.status();
  written_[target] = std::move(bytes).value();
  return platform::Status::Ok();
}

platform::Status DryRunPlatform::ForceDirectories(const std::string& path) {
  // The one failure that needs no disk, kept so a dry run stops where the real one would.
  if (path.empty()) return platform::Status::Fail("Unable to create directory");
  return platform::Status::Ok();
}
