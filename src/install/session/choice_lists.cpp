#include "install/session/choice_lists.h"

#include <algorithm>

#include "common/text.h"
#include "install/ide/absolute_paths.h"
#include "install/session/personal_sets_notes.h"

std::vector<std::string> CommaList(std::string_view list) {
  std::vector<std::string> names;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const std::string name = text::Trim(list.substr(start, comma - start));
    if (!name.empty()) names.push_back(name);
    if (comma == std::string_view::npos) return names;
    start = comma + 1;
  }
}

namespace {

std::string ItemNames() {
  std::string names;
  for (const ItemInfo& info : kItems) (names += info.command_name) += ", ";
  return names + "all, none";
}

}  // namespace

core::Result<ItemSet> ChooseItems(std::string_view list, const ItemSet& provided) {
  ItemSet chosen;
  for (const std::string& word : CommaList(list)) {
    const std::string name = text::LowerCase(word);
    if (name == "none") continue;
    bool known = false;
    for (const ItemInfo& info : kItems) {
      if (name != "all" && name != info.command_name) continue;
      known = true;
      if (provided.contains(info.item))
        chosen.insert(info.item);
      else if (name != "all")
        return core::Status::Fail("the pack provides no " + std::string(info.command_name));
    }
    if (!known) return core::Status::Fail("unknown item '" + word + "' (" + ItemNames() + ")");
  }
  return chosen;
}

namespace {

// Whether a word of the list takes the entry: "default" the default sets, "all" those and
// the desk user's, as page 3 lists them, "users" the personal sets of every user.
bool Takes(std::string_view word, const PreferenceSetEntry& entry, const std::string& desk_user) {
  if (word == "users") return !entry.user.empty();
  return entry.user.empty() || (word == "all" && entry.user == desk_user);
}

}  // namespace

core::Result<PreferenceSetList> ChooseSets(std::string_view list, const std::string& ide_folder,
                                              platform::Platform& fs) {
  auto listed = ListPreferenceSets(ide_folder, fs);
  if (!listed.ok()) return listed;
  PreferenceSetList chosen = std::move(listed).value();
  std::vector<PreferenceSetEntry>& entries = chosen.entries;
  const std::vector<std::string> words = CommaList(list);
  const bool every_user = std::any_of(words.begin(), words.end(),
                                      [](const std::string& word) { return text::EqualsIgnoreCase(word, "users"); });

  // The other users' sets are looked for whatever the list says, so that the log names those
  // passed over, and read only when chosen. A user's folder that cannot be searched fails a
  // choice that takes its sets, as the desk user's does; for the log's warning alone it is
  // named there, and no user's folder can stop an install that leaves it as it is.
  std::vector<UserPrefSets> others;
  std::vector<PassedOverSet> others_passed_over;
  std::vector<std::string> unsearched;
  if (core::Status listed_others = ListEveryUsersSets(ide_folder, chosen.desk_user.name, others, others_passed_over,
                                                      fs, every_user ? nullptr : &unsearched);
      !listed_others.ok())
    return listed_others;
  std::vector<std::string> unchosen_users;
  if (every_user) {
    for (const UserPrefSets& sets : others)
      if (core::Status added = AddUserSets(sets, chosen, fs); !added.ok()) return added;
    // A Preferences folder that is a link, met by both listings, is named once.
    for (PassedOverSet& set : others_passed_over)
      if (std::none_of(chosen.passed_over.begin(), chosen.passed_over.end(),
                       [&](const PassedOverSet& named) { return named.path == set.path; }))
        chosen.passed_over.push_back(std::move(set));
  } else {
    for (const UserPrefSets& sets : others) unchosen_users.push_back(sets.user);
  }

  for (PreferenceSetEntry& entry : entries) entry.checked = false;
  const size_t listed_count = entries.size();
  for (const std::string& name : words) {
    const std::string word = text::LowerCase(name);
    if (word == "none") continue;
    if (word == "default" || word == "all" || word == "users") {
      for (size_t i = 0; i < listed_count; ++i)
        if (Takes(word, entries[i], chosen.desk_user.name)) entries[i].checked = true;
      continue;
    }
    // A file is named from the current folder; the sets' paths are absolute.
    const auto absolute = AbsoluteFile(platform::ToCorePath(name), fs);
    if (!absolute.ok()) return absolute.status();
    const std::string& path = absolute.value();
    bool found = false;
    for (PreferenceSetEntry& entry : entries)
      if (entry.name == name || text::EqualsIgnoreCase(entry.path, path)) found = entry.checked = true;
    if (found) continue;
    // Any preference file may be named, listed on page 3 or not, as long as it can be read;
    // its folder is taken as named, the file itself must be no link.
    PreferenceSetEntry named = SetNamedByFile(name, path);
    if (const auto read = fs.ReadFileBelow(named.file); !read.ok()) {
      const std::string reason = read.status().link_refused() ? read.status().link() + ": " + read.message()
                                                               : read.message();
      return core::Status::Fail("no preference set is named '" + name + "', and as a file: " + reason);
    }
    entries.push_back(std::move(named));
  }
  chosen.notes = PersonalSetsNotes(chosen, every_user, unchosen_users);
  for (const std::string& reason : unsearched)
    chosen.notes.push_back("Warning: the personal preference sets of another user were not looked for: " + reason);
  return chosen;
}
