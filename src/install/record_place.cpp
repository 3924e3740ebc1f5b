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

platform::Result<std::optional<std::vector<RecordEntry>>> ReadRecord(platform::Platform& fs, const RecordPlace& place) {
  const std::string path = place.Record().Full();
  auto text = fs.ReadFile(path);
  // Only a record that is not there is no record; one that cannot be read is a failure.
  if (!text.ok() && text.status().not_found()) return std::optional<std::vector<RecordEntry>>();
  if (!text.ok()) return text.status();
  auto entries = ParseRecord(text.value(), path);
  if (!entries.ok()) return entries.status();
  return std::optional(std::move(entries).value());
}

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
