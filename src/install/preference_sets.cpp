/*
 * Finds the preference sets below an IDE folder and names them for display. FindPreferenceSets
 * collects paths through ListIniFiles, and ListPreferenceSets then opens each file to read its
 * name. The first failure ends the whole call, so a caller gets a full list or none.
 */
#include "install/preference_sets.h"

#include "common/paths.h"
#include "formats/ini_string_list.h"

platform::Status ListIniFiles(std::string_view folder, std::vector<std::string>& list, platform::Platform& fs) {
  const std::string prefix = paths::AddBackslash(folder);
  const auto found = fs.FindFiles(prefix + "*.ini", platform::SearchMask::FilesOnly);
  if (!found.ok()) return found.status();
  // The search delivers bare names, so the folder is put back before each. Paths already in the
  // list stay, and a failed search adds nothing.
  for (const platform::DirEntry& entry : found.value()) list.push_back(prefix + entry.name);
  return platform::Status::Ok();
}

platform::Result<PreferenceSets> FindPreferenceSets(std::string_view ide_folder, platform::Platform& fs) {
  // Cut by AddBackslash, the folder would list another folder's sets, to be saved later.
  if (!paths::JoinKeepsFolder(ide_folder))
    return platform::Status::Fail(
        std::string("Cannot list the preference sets of \"").append(ide_folder).append("\": the path is too long"));
  const std::string preferences = paths::AddBackslash(ide_folder) + "Preferences\\";
  PreferenceSets sets;
  if (platform::Status listed = ListIniFiles(preferences + "Default", sets.DefaultPrefSets, fs); !listed.ok())
    return listed;
  // Without a name the search would list the Preferences folder itself, whose files are
  // nobody's personal sets.
  const std::string user = fs.CurrentUserName().value_or("");
  if (!user.empty())
    if (platform::Status listed = ListIniFiles(preferences + user, sets.UserPrefSets, fs); !listed.ok()) return listed;
  return sets;
}

platform::Result<std::string> ReadPreferenceSetName(const std::string& path, platform::Platform& fs) {
  TINIStringList set;
  if (platform::Status loaded = set.LoadFromFile(path, fs); !loaded.ok()) return loaded;
  return set.ReadSectionValue("General", "Name", "?");
}

namespace {

// Entries added before a failure stay in the vector; ListPreferenceSets drops them by returning
// the status instead.
platform::Status AddEntries(const std::vector<std::string>& paths, bool checked,
                            std::vector<PreferenceSetEntry>& entries, platform::Platform& fs) {
  for (const std::string& path : paths) {
    auto name = ReadPreferenceSetName(path, fs);
    if (!name.ok()) return name.status();
    // The name is moved out of its result, while the path is copied because the list is const.
    entries.push_back({std::move(name).value(), path, checked});
  }
  return platform::Status::Ok();
}

}  // namespace

platform::Result<std::vector<PreferenceSetEntry>> ListPreferenceSets(std::string_view ide_folder,
                                                                     platform::Platform& fs) {
  const auto sets = FindPreferenceSets(paths::AddBackslash(ide_folder), fs);
  if (!sets.ok()) return sets.status();
  std::vector<PreferenceSetEntry> entries;
  // The order of these two calls is the order of the list: default sets first, ticked, then the
  // user's.
  if (platform::Status added = AddEntries(sets.value().DefaultPrefSets, true, entries, fs); !added.ok()) return added;
  if (platform::Status added = AddEntries(sets.value().UserPrefSets, false, entries, fs); !added.ok()) return added;
  return entries;
}
