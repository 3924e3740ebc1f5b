#include "install/preference_sets.h"

#include "common/file_error.h"
#include "common/paths.h"
#include "formats/ini_string_list.h"

void ListIniFiles(std::string_view folder, std::vector<std::string>& list, platform::Platform& fs) {
  const std::string prefix = paths::AddBackslash(folder);
  const auto found = fs.FindFiles(prefix + "*.ini", platform::SearchMask::FilesOnly);
  if (!found.ok()) throw FileError(found.message());
  for (const platform::DirEntry& entry : found.value()) list.push_back(prefix + entry.name);
}

namespace {

// Cut by AddBackslash, the folder would list another folder's sets, to be saved later.
void RequireJoinable(std::string_view ide_folder) {
  if (!paths::JoinKeepsFolder(ide_folder))
    throw FileError(std::string("Cannot list the preference sets of \"").append(ide_folder).append("\": the path is too long"));
}

}  // namespace

PreferenceSets FindPreferenceSets(std::string_view ide_folder, platform::Platform& fs) {
  RequireJoinable(ide_folder);
  const std::string preferences = paths::AddBackslash(ide_folder) + "Preferences\\";
  PreferenceSets sets;
  ListIniFiles(preferences + "Default", sets.DefaultPrefSets, fs);
  // Without a name the search would list the Preferences folder itself, whose files are
  // nobody's personal sets.
  const std::string user = fs.CurrentUserName().value_or("");
  if (!user.empty()) ListIniFiles(preferences + user, sets.UserPrefSets, fs);
  return sets;
}

std::string ReadPreferenceSetName(const std::string& path, platform::Platform& fs) {
  TINIStringList set;
  set.LoadFromFile(path, fs);
  return set.ReadSectionValue("General", "Name", "?");
}

std::vector<PreferenceSetEntry> ListPreferenceSets(std::string_view ide_folder, platform::Platform& fs) {
  RequireJoinable(ide_folder);
  const PreferenceSets sets = FindPreferenceSets(paths::AddBackslash(ide_folder), fs);
  std::vector<PreferenceSetEntry> entries;
  for (const std::string& path : sets.DefaultPrefSets) entries.push_back({ReadPreferenceSetName(path, fs), path, true});
  for (const std::string& path : sets.UserPrefSets) entries.push_back({ReadPreferenceSetName(path, fs), path, false});
  return entries;
}
