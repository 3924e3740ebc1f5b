#include "install/ide/preference_set_list.h"

#include <algorithm>
#include <memory>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "formats/ini_string_list.h"
#include "install/pack/item_grammar.h"

core::Status ListIniFiles(const platform::PathBelow& folder, std::vector<platform::PathBelow>& list,
                              std::vector<PassedOverSet>& passed_over, platform::Platform& fs) {
  // A folder that is a link would be listed through it, and its sets saved there.
  if (const core::Status checked = fs.CheckNoLinks(folder); !checked.ok()) {
    if (!checked.link_refused()) return checked;
    // Both folders below one link meet it; it is named once.
    if (std::none_of(passed_over.begin(), passed_over.end(),
                     [&](const PassedOverSet& set) { return set.path == checked.link(); }))
      passed_over.push_back({checked.link(), checked.message()});
    return core::Status::Ok();
  }
  const auto found = fs.FindFiles(paths::AddBackslash(folder.Full()) + "*.ini", platform::SearchMask::FilesOnly);
  if (!found.ok()) return found.status();
  for (const platform::DirEntry& entry : found.value()) {
    platform::PathBelow file{folder.root, paths::Join(folder.rest, entry.name)};
    // A name a POSIX disk allows but the core cannot join ("a:b.ini"), or that the record
    // cannot keep for undo ("CON.ini", a control character), is no set to read or save.
    if (std::string reason = entry.is_link ? platform::kLinkOnTheWay : EntryNameReason(entry.name); !reason.empty())
      passed_over.push_back({file.Full(), std::move(reason)});
    else
      list.push_back(std::move(file));
  }
  return core::Status::Ok();
}

namespace {

// The name of the user's own folder, joined below Preferences: one that is no plain entry
// name, or that Windows would cut to nothing or to "..", names another folder.
bool UsableFolderName(const std::string& name) {
  if (name.empty() || !EntryNameReason(name).empty()) return false;
  return !std::all_of(name.begin(), name.end(), [](char c) { return c == '.' || c == ' '; });
}

}  // namespace

core::Result<PreferenceSets> FindPreferenceSets(std::string_view ide_folder, platform::Platform& fs) {
  // Cut by AddBackslash, the folder would list another folder's sets, to be saved later.
  if (!paths::JoinKeepsFolder(ide_folder))
    return core::Status::Fail(
        std::string("Cannot list the preference sets of \"").append(ide_folder).append("\": the path is too long"));
  const std::string root(ide_folder);
  PreferenceSets sets;
  if (core::Status listed = ListIniFiles({root, "Preferences\\Default"}, sets.DefaultPrefSets, sets.PassedOver, fs);
      !listed.ok())
    return listed;
  // Without a name the search would list the Preferences folder itself, whose files are
  // nobody's personal sets.
  sets.DeskUser = fs.FindDeskUser();
  const std::string& user = sets.DeskUser.name;
  if (UsableFolderName(user))
    if (core::Status listed = ListIniFiles({root, "Preferences\\" + user}, sets.UserPrefSets, sets.PassedOver, fs);
        !listed.ok())
      return listed;
  return sets;
}

core::Status ListEveryUsersSets(const std::string& ide_folder, std::string_view except_user,
                                std::vector<UserPrefSets>& users, std::vector<PassedOverSet>& passed_over,
                                platform::Platform& fs, std::vector<std::string>* unsearched) {
  if (!paths::JoinKeepsFolder(ide_folder))
    return core::Status::Fail("Cannot list the preference sets of " + display::Quoted(ide_folder) +
                              ": the path is too long");
  // Rooted as the desk user's sets are, so that the log and the record name them alike.
  const std::string root = paths::AddBackslash(ide_folder);
  const platform::PathBelow preferences{root, "Preferences"};
  // Listed through a link, the folders below it would be another disk's, their sets saved there.
  if (const core::Status checked = fs.CheckNoLinks(preferences); !checked.ok()) {
    if (!checked.link_refused()) return checked;
    passed_over.push_back({checked.link(), checked.message()});
    return core::Status::Ok();
  }
  const auto found = fs.FindFiles(paths::Join(preferences.Full(), "*"), platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) return found.status();
  for (const platform::DirEntry& entry : found.value()) {
    if (!entry.is_folder || !UsableFolderName(entry.name) || text::EqualsIgnoreCase(entry.name, "Default") ||
        text::EqualsIgnoreCase(entry.name, except_user))
      continue;
    UserPrefSets sets{entry.name, {}};
    if (core::Status listed = ListIniFiles({root, paths::Join(preferences.rest, entry.name)}, sets.files,
                                           passed_over, fs);
        !listed.ok()) {
      if (!unsearched) return listed;
      unsearched->push_back(listed.message());
      continue;
    }
    if (!sets.files.empty()) users.push_back(std::move(sets));
  }
  return core::Status::Ok();
}

namespace {

core::Result<std::string> SetName(core::Result<std::string> read) {
  if (!read.ok()) return read.status();
  TINIStringList set;
  set.SetText(read.value());
  return set.ReadSectionValue("General", "Name", "?");
}

}  // namespace

core::Result<std::string> ReadPreferenceSetName(const platform::PathBelow& path, platform::Platform& fs) {
  return SetName(fs.ReadFileBelow(path));
}

PreferenceSetEntry SetNamedByFile(std::string name, const std::string& path) {
  return {std::move(name), path, {paths::ExtractFilePath(path), paths::ExtractFileName(path)}, true};
}

namespace {

// A search may show a link to a file as the file itself (Wine does); the read tells. The
// files are one folder's, as ListIniFiles lists them: it is entered once for all their reads.
core::Status AddEntries(const std::vector<platform::PathBelow>& files, bool checked, const std::string& user,
                        PreferenceSetList& list, platform::Platform& fs) {
  if (files.empty()) return core::Status::Ok();
  const std::unique_ptr<platform::HeldFolder> folder = fs.HoldFolder(files.front().Folder());
  for (const platform::PathBelow& file : files) {
    auto name = SetName(folder->ReadFile(file.Name()));
    if (name.status().link_refused())
      list.passed_over.push_back({name.status().link(), name.message()});
    else if (!name.ok())
      return name.status();
    else
      list.entries.push_back({std::move(name).value(), file.Full(), file, checked, user});
  }
  return core::Status::Ok();
}

}  // namespace

core::Result<PreferenceSetList> ListPreferenceSets(std::string_view ide_folder, platform::Platform& fs) {
  auto sets = FindPreferenceSets(paths::AddBackslash(ide_folder), fs);
  if (!sets.ok()) return sets.status();
  PreferenceSetList list;
  list.passed_over = sets.value().PassedOver;
  list.desk_user = sets.value().DeskUser;
  if (core::Status added = AddEntries(sets.value().DefaultPrefSets, true, "", list, fs); !added.ok()) return added;
  if (core::Status added = AddEntries(sets.value().UserPrefSets, false, list.desk_user.name, list, fs); !added.ok())
    return added;
  return list;
}

core::Status AddUserSets(const UserPrefSets& sets, PreferenceSetList& list, platform::Platform& fs) {
  return AddEntries(sets.files, false, sets.user, list, fs);
}

std::string PassedOverLine(const PassedOverSet& set) {
  return "Preference set passed over: \"" + set.path + "\": " + set.reason;
}
