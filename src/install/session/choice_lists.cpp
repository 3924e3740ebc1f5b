#include "install/session/choice_lists.h"

#include "common/text.h"
#include "install/ide/absolute_paths.h"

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

core::Result<PreferenceSetList> ChooseSets(std::string_view list, const std::string& ide_folder,
                                              platform::Platform& fs) {
  auto listed = ListPreferenceSets(ide_folder, fs);
  if (!listed.ok()) return listed;
  PreferenceSetList chosen = std::move(listed).value();
  std::vector<PreferenceSetEntry>& entries = chosen.entries;
  const std::string choice = text::LowerCase(text::Trim(list));
  if (choice == "default") return chosen;
  for (PreferenceSetEntry& entry : entries) entry.checked = choice == "all";
  if (choice == "all" || choice == "none") return chosen;

  for (const std::string& name : CommaList(list)) {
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
  return chosen;
}
