/*
 * Weighs a pack's version against the one recorded in the IDE folder. DecideVersionFor reads the
 * pack first, and the record only when the pack has a version; DecideVersion then picks the step
 * from the two. A failed read comes back as a status, never as a decision.
 */
#include "install/session/version_rule.h"

#include <utility>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/record/record_place.h"
#include "install/record/record_reading.h"

core::Result<std::optional<PackVersion>> InstalledVersion(platform::Platform& fs, const std::string& ide_folder,
                                                          const std::string& language_file_name) {
  const auto place = RecordPlaceFor(ide_folder, language_file_name);
  // No place, no record: the install stops before it writes, and says why.
  if (!place.ok()) return std::optional<PackVersion>();
  const auto record = ReadRecord(fs, place.value());
  if (!record.ok()) return record.status();
  // No record and a record without a run both give null here, which ends as no version rather than
  // as a failure.
  const RecordedInstall* newest = record.value() ? LastRun(*record.value()) : nullptr;
  return newest ? VersionOrNone(newest->version) : std::nullopt;
}

VersionDecision DecideVersion(std::optional<PackVersion> pack, std::optional<PackVersion> installed) {
  VersionStep step = VersionStep::Unversioned;
  // Equality is tested first, so Older is what remains: pack 2 over installed 3 is neither equal
  // nor greater.
  if (pack && installed)
    step = *pack == *installed ? VersionStep::Repair : *pack > *installed ? VersionStep::Update : VersionStep::Older;
  return {step, std::move(pack), std::move(installed)};
}

core::Result<VersionDecision> DecideVersionFor(SetupPack& pack, const std::string& ide_folder, platform::Platform& fs) {
  auto version = ReadPackVersion(pack);
  if (!version.ok()) return version.status();
  // A pack without a version installs as any install does, reading nothing more.
  if (!version.value()) return VersionDecision{};
  // The record's place depends on the language file's name, so the pack's own folder is cut off.
  auto installed = InstalledVersion(fs, ide_folder, paths::ExtractFileName(pack.LanguageFilePath));
  if (!installed.ok()) return installed.status();
  return DecideVersion(std::move(version).value(), std::move(installed).value());
}

std::string OlderVersionReason(const PackVersion& installed, const PackVersion& pack, const std::string& ide_folder) {
  return text::Cat({"version ", installed.text, " of the pack is installed in ", display::Quoted(ide_folder),
                    ", newer than this pack's ", pack.text});
}
