/*
 * Compares a recorded key with what its set holds now and changes it in memory when it still holds
 * the installed value. Undo takes the set from Loaded, which keeps it and its load status in
 * sets_, and marks it changed. Nothing reaches the disk until SaveChanged, so that call must
 * follow the last Undo.
 */
#include "install/undo_preferences.h"

#include <optional>

#include "common/display_text.h"
#include "formats/ini_grammar.h"

namespace {

// The lines an install added for a new section (a blank line, the header, a blank line
// after it) go once the section holds nothing else again.
void RemoveAddedSection(TINIStringList& list, std::string_view section) {
  if (!list.FindSection(section)) return;
  const int header = list.FCursor() - 1;
  int end = header + 1;
  for (; end < list.Count() && !ini::IsHeaderLine(list.Line(end)); ++end)
    if (!list.Line(end).empty()) return;
  // With the header at 5, blank lines at 4 and 6 and the next header at 7, end is 7 and first is
  // 4. Deleting from the back (6, 5, 4) keeps the indexes still to come valid.
  const int first = header > 0 && list.Line(header - 1).empty() ? header - 1 : header;
  for (int i = end - 1; i >= first; --i) list.Delete(i);
}

std::string Shown(const std::string& value) { return display::Quoted(display::OneLine(value)); }

}  // namespace

PreferenceUndo::Set& PreferenceUndo::Loaded(const std::string& path) {
  const auto [it, added] = sets_.try_emplace(path);
  // A failed load is kept as well: later changes to the same set are left without another read.
  if (added) it->second.loaded = it->second.list.LoadFromFile(path, fs_);
  return it->second;
}

bool PreferenceUndo::Undo(const RecordedPreference& change) {
  Set& set = Loaded(change.set);
  const std::string where = "[" + change.section + "] " + change.key + " in " + change.set;
  if (!set.loaded.ok()) {
    progress_.LogFailure("Left " + where + ": " + set.loaded.message());
    return false;
  }
  // A key that is there reads as a String; an absent one gives back the default.
  const VariantValue read =
      set.list.ReadSectionValue(change.section, change.key, VariantValue::OfKind(VariantKind::WideString));
  const auto now = read.kind() == VariantKind::WideString ? std::nullopt : std::optional(read.AsText());
  // Tested before the installed value, so a repeated undo succeeds without marking the set
  // changed. With before "1" and after "2", a key holding "1" is done, "2" is reset and "3" is
  // left.
  if (now == change.before) return true;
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
    // Must follow DeleteEntry: while the key's line is there, the section is not empty and would
    // stay.
    if (change.section_absent) RemoveAddedSection(set.list, change.section);
    progress_.AddToLog("Removed " + where);
  }
  set.changed = true;
  return true;
}

int PreferenceUndo::SaveChanged() {
  int failed = 0;
  for (const auto& [path, set] : sets_) {
    // A set that failed to load is never marked changed, so it is not written over its file.
    if (!set.changed) continue;
    if (const platform::Status saved = set.list.SaveToFile(path, fs_); !saved.ok()) {
      ++failed;
      progress_.LogFailure("Save failed: " + saved.message());
    }
  }
  return failed;
}
