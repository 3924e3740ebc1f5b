#pragma once
// What an install does about the version of the pack already in the folder, before it
// writes anything: the same version again repairs, a newer one updates, an older one is
// refused unless forced; a pack without a version, or a folder whose record names none,
// installs as any install does.

#include <optional>
#include <string>

#include "install/pack/pack_version.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"

enum class VersionStep {
  Unversioned,  // the pack has no version, or the folder's record names none
  Repair,       // the same version again
  Update,       // a newer version than the one installed
  Older,        // an older version than the one installed
};

struct VersionDecision {
  VersionStep step = VersionStep::Unversioned;
  std::optional<PackVersion> pack;
  std::optional<PackVersion> installed;
};

// The version installed: the newest run's Version in the record of the language folder in
// the IDE folder. None without a record or a run, for a newest run without a version, and
// for one that spells none (the record is anyone's text). Fails for a record that cannot
// be read or used, which the install could not append to either: what is installed is not
// known, and an older pack must not slip in for it.
core::Result<std::optional<PackVersion>> InstalledVersion(platform::Platform& fs, const std::string& ide_folder,
                                                          const std::string& language_file_name);

VersionDecision DecideVersion(std::optional<PackVersion> pack, std::optional<PackVersion> installed);

// The decision for an install of the pack into the IDE folder; fails for a pack whose
// version spells none, and, for a pack with a version, as InstalledVersion does.
core::Result<VersionDecision> DecideVersionFor(SetupPack& pack, const std::string& ide_folder, platform::Platform& fs);

// Why an older pack is refused: the version installed, the pack's, the folder.
std::string OlderVersionReason(const PackVersion& installed, const PackVersion& pack, const std::string& ide_folder);
