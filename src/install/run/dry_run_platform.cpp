/*
 * Keeps the bytes of saves and copies in one map under the full path, which both reads consult
 * before the disk. Link checks still go to the real platform, so refusals show up without a write.
 */
#include "install/run/dry_run_platform.h"

#include <algorithm>
#include <utility>

#include "common/paths.h"

core::Result<std::string> DryRunPlatform::ReadFile(const std::string& path) {
  if (const auto it = written_.find(path); it != written_.end()) return it->second;
  return real_.ReadFile(path);
}

core::Status DryRunPlatform::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  // Saving A, B, then A again lists A, B, while the map holds A's latest bytes.
  if (std::find(saved_.begin(), saved_.end(), path) == saved_.end()) saved_.push_back(path);
  written_[path] = std::string(bytes);
  return core::Status::Ok();
}

core::Result<std::string> DryRunPlatform::ReadFileBelow(const platform::PathBelow& path) {
  // Checked before the map, so that remembered bytes cannot hide a link on the disk.
  if (core::Status checked = real_.CheckNoLinks(path); !checked.ok()) return checked;
  if (const auto it = written_.find(path.Full()); it != written_.end()) return it->second;
  return real_.ReadFileBelow(path);
}

core::Status DryRunPlatform::SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) {
  if (core::Status checked = real_.CheckNoLinks(path); !checked.ok()) return checked;
  return WriteFileAtomic(path.Full(), bytes);
}

core::Status DryRunPlatform::CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) {
  if (const core::Status checked = real_.CheckNoLinks(source); !checked.ok())
    return core::Status::LinkRefused(checked.link(), platform::kLinkInPack);
  // Only the folders on the way are checked, since the file name is cut off the target first.
  if (core::Status checked = real_.CheckNoLinks({target.root, paths::ExtractFilePath(target.rest)}); !checked.ok())
    return checked;
  // Goes through this class's own read, so a source written earlier in the run yields its new
  // bytes; a failed read leaves the map as it was.
  auto bytes = ReadFile(source.Full());
  if (!bytes.ok()) return bytes.status();
  written_[target.Full()] = std::move(bytes).value();
  return core::Status::Ok();
}

core::Status DryRunPlatform::ForceDirectories(const platform::PathBelow& path) {
  // The one failure that needs no disk, kept so a dry run stops where the real one would.
  if (path.Full().empty()) return core::Status::Fail("Unable to create directory");
  return real_.CheckNoLinks(path);
}
