#include "install/undo/undo_preferences.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "formats/ini_grammar.h"
#include "install/pack/item_grammar.h"
#include "install/undo/leftover.h"

namespace {

// The lines an install added for a new section (a blank line, the header, a blank line
// after it) go once the section holds nothing else again.
void RemoveAddedSection(TINIStringList& list, std::string_view section) {
  if (!list.FindSection(section)) return;
  const int header = list.FCursor() - 1;
  int end = header + 1;
  for (; end < list.Count() && !ini::IsHeaderLine(list.Line(end)); ++end)
    if (!list.Line(end).empty()) return;
  const int first = header > 0 && list.Line(header - 1).empty() ? header - 1 : header;
  for (int i = end - 1; i >= first; --i) list.Delete(i);
}

std::string Shown(const std::string& value) { return display::Quoted(display::OneLine(value)); }

constexpr char kPreferencesFolder[] = "Preferences";

// Whether a path below a folder names a file there the way PathBelow walks it: plain names
// between single "\", none climbing, current or a device, no "/" and no ":".
bool PlainBelow(std::string_view rest) {
  // A part Windows names as nothing (".", dots and blanks, empty) is missing from NamedParts.
  return rest.find_first_of("/:") == rest.npos && EscapeReason(rest).empty() &&
         NamedParts(rest).size() == static_cast<size_t>(std::count(rest.begin(), rest.end(), '\\')) + 1;
}

}  // namespace

void PreferenceUndo::Know(const std::vector<RecordEntry>& entries) {
  int run = 0;
  // By run, upper-cased set and section (both name the same place in any letter case), and key.
  std::map<std::tuple<int, std::string, std::string, std::string>, std::optional<std::string>> first;
  for (const RecordEntry& entry : entries) {
    if (std::holds_alternative<RecordedInstall>(entry.step)) ++run;
    const auto* change = std::get_if<RecordedPreference>(&entry.step);
    if (!change) continue;
    const auto key = std::tuple(run, text::UpperCase(change->set), text::UpperCase(change->section), change->key);
    run_before_[entry.number] = first.try_emplace(key, change->before).first->second;
  }
}

std::optional<platform::PathBelow> PreferenceUndo::Place(const std::string& recorded) const {
  const std::string preferences = paths::Join(ide_folder_, kPreferencesFolder) + "\\";
  if (recorded.size() > preferences.size() && text::EqualsIgnoreCase(recorded.substr(0, preferences.size()), preferences))
    if (const std::string rest = recorded.substr(preferences.size()); PlainBelow(rest))
      return platform::PathBelow{ide_folder_, paths::Join(kPreferencesFolder, rest)};
  // The user named such a set to the install, and names it again: it is taken as named,
  // since on a disk that tells letter cases apart the record's spelling is another file.
  for (const std::string& named : named_sets_)
    if (text::EqualsIgnoreCase(named, recorded))
      return platform::PathBelow{paths::ExtractFilePath(named), paths::ExtractFileName(named)};
  return std::nullopt;
}

PreferenceUndo::Set& PreferenceUndo::Loaded(const platform::PathBelow& path) {
  const auto [it, added] = sets_.try_emplace(text::UpperCase(path.Full()));
  if (added) {
    it->second.path = path;
    it->second.loaded = it->second.list.LoadFromFile(path, fs_);
  }
  return it->second;
}

bool PreferenceUndo::Undo(const RecordedPreference& change, int number) {
  const std::string where = text::Cat({"[", change.section, "] ", change.key, " in ", change.set});
  const std::optional<platform::PathBelow> place = Place(change.set);
  if (!place) {
    progress_.LogFailure(text::Cat({"Left ", where, ": the set lies outside ",
                                    paths::Join(ide_folder_, kPreferencesFolder),
                                    ", and the undo was not told to change it (langpack uninstall --sets names it)"}));
    return false;
  }
  Set& set = Loaded(*place);
  if (!set.loaded.ok()) {
    progress_.LogFailure("Left " + where + ": " + set.loaded.message());
    return false;
  }
  const std::optional<std::string> now = set.list.FindSectionValue(change.section, change.key);
  // A set the run did not get to save holds what the run found, however often the run
  // wrote the key in memory meanwhile: the key is back, not changed by the user.
  if (now == change.before || now == run_before_[number]) return true;
  if (now != change.after) {
    progress_.LogFailure("Left " + where + (now ? ": it changed since the install (now " + Shown(*now) + ")"
                                                : std::string(": it was removed since the install")));
    return false;
  }
  if (change.before) {
    set.list.WriteValue(change.section, change.key, *change.before);
    progress_.AddToLog("Reset " + where + " to " + Shown(*change.before));
  } else {
    set.list.DeleteEntry(change.section, change.key);
    if (change.section_absent) RemoveAddedSection(set.list, change.section);
    progress_.AddToLog("Removed " + where);
  }
  set.changed = true;
  return true;
}

int PreferenceUndo::SaveChanged() {
  int failed = 0;
  for (const auto& [name, set] : sets_) {
    // A set that could not be loaded was left, and said so, with each of its changes.
    if (!set.loaded.ok()) continue;
    // A save of the set the install stopped before it replaced the set left its file beside.
    if (const core::Status removed = RemoveLeftover(*fs_.HoldFolder(set.path.Folder()), set.path.Name());
        !removed.ok()) {
      ++failed;
      progress_.LogFailure("Left what a stopped save left beside " + set.path.Full() + ": " + removed.message());
    }
    if (!set.changed) continue;
    if (const core::Status saved = set.list.SaveToFile(set.path, fs_); !saved.ok()) {
      ++failed;
      progress_.LogFailure("Save failed: " + saved.message());
    }
  }
  return failed;
}
