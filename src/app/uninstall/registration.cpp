#include <algorithm>
#include <map>
#include <optional>

#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/version.h"
#include "install/pack/pack_version.h"
#include "install/record/record_journal.h"
#include "platform/record_folder_access.h"
#include "install/record/record_reading.h"

namespace uninstall {

namespace {

constexpr char kPublisher[] = "Morvane Language Pack Setup";

// What the entry shows of the files the installs wrote, each counted once.
uint32_t EstimatedSizeKb(const std::vector<RecordEntry>& entries) {
  // A path recorded with 1000 bytes and later, in other letter case, with 1500 adds 1500 to the
  // total, not 2500.
  std::map<std::string, uint64_t> sizes;  // by upper-cased path: the latest write counts
  for (const RecordEntry& entry : entries)
    if (const auto* file = std::get_if<RecordedFile>(&entry.step)) sizes[text::UpperCase(file->path)] = file->size;
  uint64_t total = 0;
  for (const auto& [path, size] : sizes) total += size;
  // Rounds up to whole KB: 1024 bytes give 1, 1025 give 2, none give 0. The cap comes before the
  // cast, so a huge total cannot wrap to a small number.
  return static_cast<uint32_t>(std::min<uint64_t>((total + 1023) / 1024, UINT32_MAX));
}

// Keeps a repeated registration from appending the same key again; the comparison is exact,
// including case.
bool Registers(const std::vector<RecordEntry>& entries, const std::string& key) {
  for (const RecordEntry& entry : entries)
    if (const auto* uninstaller = std::get_if<RecordedUninstaller>(&entry.step); uninstaller && uninstaller->key == key)
      return true;
  return false;
}

// The entry's values of the pack, as the record's latest run names it; Setup's own where the
// pack has none. The record is anyone's text: a version that spells none is none.
void DescribePack(platform::UninstallEntry& entry, const RecordedInstall& run) {
  const std::optional<PackVersion> version = VersionOrNone(run.version);
  entry.display_version = version ? version->text : kProductVersion;
  if (version) {
    entry.version_major = version->parts[0];
    entry.version_minor = version->parts[1];
  }
  entry.publisher = run.publisher.empty() ? kPublisher : run.publisher;
}

// Apps & features shows one entry of the pack: those the record registered under another of
// its names go once the new one stands.
core::Status RemoveEarlierEntries(const std::vector<RecordEntry>& entries, const RecordPlace& place,
                                  const std::string& key, platform::System& system) {
  for (const RecordEntry& entry : entries) {
    const auto* uninstaller = std::get_if<RecordedUninstaller>(&entry.step);
    if (!uninstaller || text::EqualsIgnoreCase(uninstaller->key, key)) continue;
    const UninstallKeyForm form = KeyFormFor(uninstaller->key, place);
    if (form == UninstallKeyForm::Foreign) continue;  // no entry of the record's: never removed
    const auto only_of_folder = form == UninstallKeyForm::Plain ? std::optional(place.ide_folder) : std::nullopt;
    if (core::Status removed = system.DeleteUninstallEntry(uninstaller->key, only_of_folder); !removed.ok())
      return removed;
  }
  return core::Status::Ok();
}

}  // namespace

std::string ChosenUninstallKey(const RecordPlace& place, platform::System& system) {
  const std::string plain = PlainUninstallKey(place);
  const std::optional<std::string> holder = system.ClaimUninstallEntry(plain, place.ide_folder);
  return !holder || SameIdeFolder(*holder, place.ide_folder) ? plain : HashedUninstallKey(place);
}

core::Result<RegisteredUninstaller> RegisterUninstaller(const std::string& ide_folder,
                                                     const std::string& language_file_name, platform::Platform& fs,
                                                     platform::System& system) {
  const auto place = RecordPlaceFor(ide_folder, language_file_name);
  if (!place.ok()) return place.status();
  const auto record = ReadRecord(fs, place.value());
  if (!record.ok()) return record.status();
  return RegisterUninstaller(place.value(), record.value() ? *record.value() : std::vector<RecordEntry>(), fs, system);
}

core::Result<RegisteredUninstaller> RegisterUninstaller(const RecordPlace& place, const std::vector<RecordEntry>& record,
                                                     platform::Platform& fs, platform::System& system) {
  const std::string& ide_folder = place.ide_folder;
  const RecordedInstall* run = LastRun(record);
  if (!run) return core::Status::Fail("There is no install record at " + display::Quoted(place.Record().Full()));
  const std::string key = ChosenUninstallKey(place, system);
  if (!Registers(record, key))
    if (core::Status recorded = AppendToRecord(fs, place, RecordedUninstaller{key}); !recorded.ok()) {
      // A key claimed for an entry no record names would stay for good.
      (void)system.DeleteUninstallEntry(key, ide_folder);
      return recorded;
    }
  const bool for_every_user = system.WritesForEveryUser();
  if (for_every_user)
    if (core::Status kept = platform::KeepToAdministrators(place.Folder()); !kept.ok()) return kept;
  const platform::PathBelow uninstaller = place.Below(kUninstallerName);
  // Run from the record folder, the program is the uninstaller already.
  if (!text::EqualsIgnoreCase(system.ProgramPath(), uninstaller.Full()))
    if (core::Status copied = system.CopyRunningProgram(uninstaller); !copied.ok()) return copied;
  // An undo from this folder since the last restart left the uninstaller and its folders to
  // be removed at the next: they now hold this install's, which must outlive it.
  if (core::Status kept = system.KeepAtRestart(RemovedAtRestart(place)); !kept.ok()) return kept;
  const std::string command = "\"" + uninstaller.Full() + "\" /UNINSTALL";
  platform::UninstallEntry entry{key, PackDisplayName(*run), "", "", ide_folder, command, command + " /VERYSILENT",
                                 EstimatedSizeKb(record)};
  DescribePack(entry, *run);
  if (core::Status written = system.WriteUninstallEntry(entry); !written.ok()) return written;
  if (core::Status removed = RemoveEarlierEntries(record, place, key, system); !removed.ok())
    return removed;
  return RegisteredUninstaller{
      key, for_every_user ? RecordFolderRights::AdministratorsOnly : RecordFolderRights::AsHandedDown};
}

}  // namespace uninstall
