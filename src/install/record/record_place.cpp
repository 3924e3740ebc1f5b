#include "install/record/record_place.h"

#include <algorithm>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/record/content_hash.h"
#include "install/record/entry_at_path.h"
#include "install/run/item_copy.h"
#include "install/pack/item_grammar.h"

platform::PathBelow RecordPlace::Folder() const { return {ide_folder, paths::Join(language_folder, kRecordFolderName)}; }

platform::PathBelow RecordPlace::Below(std::string_view rest) const { return {ide_folder, paths::Join(Folder().rest, rest)}; }

std::vector<std::string> RemovedAtRestart(const RecordPlace& place) {
  return {place.Below(kUninstallerName).Full(), place.Folder().Full(),
          platform::PathBelow{place.ide_folder, place.language_folder}.Full()};
}

core::Result<RecordPlace> RecordPlaceFor(const std::string& ide_folder, std::string_view language_file_name) {
  RecordPlace place{ide_folder, LanguageFolderName(language_file_name)};
  const auto refuse = [](const std::string& reason) {
    return core::Status::Fail("Cannot keep the install record: " + reason);
  };
  if (ide_folder.empty()) return refuse("no IDE folder is given");
  // The record names every set below it by its full path, which a POSIX disk may spell as
  // undo would refuse: the install would be one that no undo takes back.
  if (const std::string reason = SetPathReason(ide_folder); !reason.empty())
    return refuse("the IDE folder " + display::Quoted(ide_folder) + " cannot be named in it: " + reason);
  const std::string name = display::Quoted(language_file_name);
  // Windows drops trailing blanks from a name: one of blanks alone names the IDE folder itself.
  if (place.language_folder.find_first_not_of(' ') == std::string::npos)
    return refuse("the language file name " + name + " gives no folder name");
  // Windows takes "/" for a separator as well: a folder name holding one would put the record
  // into folders the record itself could not name.
  if (const std::string reason = EntryNameReason(place.language_folder); !reason.empty())
    return refuse(text::Cat({"the language file name ", name, " gives the folder name ",
                             display::Quoted(place.language_folder), ": ", reason}));
  // The backup folder is the deepest folder of the record that names are joined to.
  if (const std::string deepest = place.Below(kBackupFolderName).Full(); !paths::JoinKeepsFolder(deepest))
    return refuse("the path " + display::Quoted(deepest) + " is too long");
  return place;
}

namespace {

// A key name holds at most 255 characters: the language folder is named by its start.
std::string KeyBase(const RecordPlace& place) { return "Morvane language pack " + place.language_folder.substr(0, 100); }

}  // namespace

std::string PlainUninstallKey(const RecordPlace& place) { return KeyBase(place); }

std::string HashedUninstallKey(const RecordPlace& place) {
  return KeyBase(place) + " " +
         text::HexDigits(ContentHash(text::UpperCase(paths::RemoveBackslash(place.ide_folder))), 16);
}

UninstallKeyForm KeyFormFor(std::string_view key, const RecordPlace& place) {
  if (text::EqualsIgnoreCase(key, PlainUninstallKey(place))) return UninstallKeyForm::Plain;
  if (text::EqualsIgnoreCase(key, HashedUninstallKey(place))) return UninstallKeyForm::Hashed;
  return UninstallKeyForm::Foreign;
}

bool SameIdeFolder(std::string_view install_location, std::string_view ide_folder) {
  return text::EqualsIgnoreCase(paths::RemoveBackslash(install_location), paths::RemoveBackslash(ide_folder));
}

bool InRecordFolder(std::string_view relative) {
  const std::vector<std::string_view> parts = NamedParts(relative);
  if (parts.size() < 2) return false;
  const std::string_view part = parts[1];
  if (text::EqualsIgnoreCase(part, kRecordFolderName)) return true;
  constexpr std::string_view kShortPrefix = "UNINST~";
  return part.size() > kShortPrefix.size() && text::EqualsIgnoreCase(part.substr(0, kShortPrefix.size()), kShortPrefix) &&
         part.substr(kShortPrefix.size()).find_first_not_of("0123456789") == std::string_view::npos;
}
