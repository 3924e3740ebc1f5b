#include <algorithm>
#include <map>

#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/version.h"
#include "install/record/record_journal.h"
#include "platform/record_folder_access.h"
#include "install/record/record_reading.h"

namespace uninstall {

namespace {

constexpr char kPublisher[] = "Morvane Language Pack Setup";

// What the entry shows of the files the installs wrote, each counted once.
uint32_t EstimatedSizeKb(const std::vector<RecordEntry>& entries) {
  std::map<std::string, uint64_t> sizes;  // by upper-cased path: the latest write counts
  for (const RecordEntry& entry : entries)
    if (const auto* file = std::get_if<RecordedFile>(&entry.step)) sizes[text::UpperCase(file->path)] = file->size;
  uint64_t total = 0;
  for (const auto& [path, size] : sizes) total += size;
  return static_cast<uint32_t>(std::min<uint64_t>((total + 1023) / 1024, UINT32_MAX));
}

bool Registers(const std::vector<RecordEntry>& entries, const std::string& key) {
  for (const RecordEntry& entry : entries)
    if (const auto* uninstaller = std::get_if<RecordedUninstaller>(&entry.step); uninstaller && uninstaller->key == key)
      return true;
  return false;
}

}  // namespace

const RecordedInstall* LastRun(const std::vector<RecordEntry>& entries) {
  const RecordedInstall* last = nullptr;
  for (const RecordEntry& entry : entries)
    if (const auto* run = std::get_if<RecordedInstall>(&entry.step)) last = run;
  return last;
}

core::Result<RecordFolderRights> RegisterUninstaller(const std::string& ide_folder,
                                                     const std::string& language_file_name, platform::Platform& fs,
                                                     platform::System& system) {
  const auto place = RecordPlaceFor(ide_folder, language_file_name);
  if (!place.ok()) return place.status();
  const auto record = ReadRecord(fs, place.value());
  if (!record.ok()) return record.status();
  const RecordedInstall* run = record.value() ? LastRun(*record.value()) : nullptr;
  if (!run) return core::Status::Fail("There is no install record at " + display::Quoted(place.value().Record().Full()));
  const std::string key = UninstallKey(place.value());
  if (!Registers(*record.value(), key))
    if (core::Status recorded = AppendToRecord(fs, place.value(), RecordedUninstaller{key}); !recorded.ok())
      return recorded;
  const bool for_every_user = system.WritesForEveryUser();
  if (for_every_user)
    if (core::Status kept = platform::KeepToAdministrators(place.value().Folder()); !kept.ok()) return kept;
  const platform::PathBelow uninstaller = place.value().Below(kUninstallerName);
  // Run from the record folder, the program is the uninstaller already.
  if (!text::EqualsIgnoreCase(system.ProgramPath(), uninstaller.Full()))
    if (core::Status copied = system.CopyRunningProgram(uninstaller); !copied.ok()) return copied;
  // An undo from this folder since the last restart left the uninstaller and its folders to
  // be removed at the next: they now hold this install's, which must outlive it.
  if (core::Status kept = system.KeepAtRestart(RemovedAtRestart(place.value())); !kept.ok()) return kept;
  const std::string command = "\"" + uninstaller.Full() + "\" /UNINSTALL";
  if (core::Status written =
          system.WriteUninstallEntry({key, PackDisplayName(*run), kProductVersion, kPublisher, ide_folder, command,
                                      command + " /VERYSILENT", EstimatedSizeKb(*record.value())});
      !written.ok())
    return written;
  return for_every_user ? RecordFolderRights::AdministratorsOnly : RecordFolderRights::AsHandedDown;
}

}  // namespace uninstall
