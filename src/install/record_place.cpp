#include "install/record_place.h"

#include "common/display_text.h"
#include "common/paths.h"
#include "install/disk_entry.h"
#include "install/item_copy.h"
#include "install/item_spec.h"

platform::PathBelow RecordPlace::Folder() const { return {ide_folder, paths::Join(language_folder, kRecordFolderName)}; }

platform::PathBelow RecordPlace::Below(std::string_view rest) const { return {ide_folder, paths::Join(Folder().rest, rest)}; }

platform::Result<RecordPlace> RecordPlaceFor(const std::string& ide_folder, std::string_view language_file_name) {
  RecordPlace place{ide_folder, LanguageFolderName(language_file_name)};
  const auto refuse = [](const std::string& reason) {
    return platform::Status::Fail("Cannot keep the install record: " + reason);
  };
  if (ide_folder.empty()) return refuse("no IDE folder is given");
  const std::string name = display::Quoted(language_file_name);
  if (place.language_folder.empty()) return refuse("the language file name " + name + " gives no folder name");
  // Windows takes "/" for a separator as well: a folder name holding one would put the record
  // into folders the record itself could not name.
  if (const std::string reason = EntryNameReason(place.language_folder); !reason.empty())
    return refuse("the language file name " + name + " gives the folder name " +
                  display::Quoted(place.language_folder) + ": " + reason);
  // The backup folder is the deepest folder of the record that names are joined to.
  if (const std::string deepest = place.Below(kBackupFolderName).Full(); !paths::JoinKeepsFolder(deepest))
    return refuse("the path " + display::Quoted(deepest) + " is too long");
  return place;
}

namespace {

using ReadEntries = platform::Result<std::optional<std::vector<RecordEntry>>>;

// Every append ends with the blank line after its last entry. An append of many entries is
// more than one write for the system, and a process killed in the middle of one leaves the
// record cut off at any byte: what follows the last blank line then belongs to steps that
// were never taken, and is no fault of the record.
ReadEntries Read(platform::Platform& fs, const RecordPlace& place, bool cut_torn_end) {
  const std::string path = place.Record().Full();
  auto text = fs.ReadFile(path);
  // Only a record that is not there is no record; one that cannot be read is a failure.
  if (!text.ok() && text.status().not_found()) return std::optional<std::vector<RecordEntry>>();
  if (!text.ok()) return text.status();
  auto entries = ParseRecord(text.value(), path);
  if (entries.ok() && (text.value().empty() || text.value().ends_with("\r\n")))
    return std::optional(std::move(entries).value());
  const size_t blank = text.value().rfind("\r\n\r\n");
  const std::string_view whole =
      std::string_view(text.value()).substr(0, blank == std::string::npos ? 0 : blank + 4);
  auto whole_entries = ParseRecord(whole, path);
  if (!whole_entries.ok()) return entries.ok() ? whole_entries.status() : entries.status();
  // The next append must not go after the cut-off end, which would join it.
  if (cut_torn_end)
    if (platform::Status cut = fs.WriteFileAtomic(path, whole); !cut.ok()) return cut;
  return std::optional(std::move(whole_entries).value());
}

}  // namespace

ReadEntries ReadRecord(platform::Platform& fs, const RecordPlace& place) { return Read(fs, place, false); }

ReadEntries ReadRecordToAppend(platform::Platform& fs, const RecordPlace& place) { return Read(fs, place, true); }

platform::Result<std::vector<std::string>> LanguageFoldersWithRecords(platform::Platform& fs,
                                                                      const std::string& ide_folder) {
  auto found = fs.FindFiles(paths::Join(ide_folder, "*.*"), platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) return found.status();
  std::vector<std::string> folders;
  for (const platform::DirEntry& entry : found.value()) {
    if (!entry.is_folder || entry.is_link || entry.name.starts_with('.')) continue;
    const auto record_folder = FindEntry(fs, RecordPlace{ide_folder, entry.name}.Folder());
    if (!record_folder.ok()) return record_folder.status();
    if (record_folder.value() && record_folder.value()->is_folder) folders.push_back(entry.name);
  }
  return folders;
}
