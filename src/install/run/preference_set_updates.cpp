/*
 * Edits preference files in memory: Load reads the checked ones, SetPreference changes a key in
 * each of them, and SaveModified writes back those that were changed. The three share files_, so a
 * SetPreference before Load touches nothing. Events and progress hear of a change when it is made
 * in memory, before the file on disk has it.
 */
#include "install/run/preference_set_updates.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A refused link's message gives only the reason; the line names the link too.
std::string Described(const core::Status& failed) {
  if (!failed.link_refused()) return failed.message();
  return "\"" + failed.link() + "\": " + failed.message();
}

}  // namespace

PrefFiles::PrefFiles(ProgressSink& progress, platform::Platform& fs, InstallEvents& events)
    : progress_(progress), fs_(fs), events_(events) {}

int PrefFiles::Load(const std::vector<PreferenceSetEntry>& entries) {
  int unread = 0;
  for (const PreferenceSetEntry& entry : entries) {
    if (!entry.checked) continue;
    TPrefFile file;
    file.FileName = entry.path;
    file.File = entry.file;
    if (const core::Status loaded = file.List.LoadFromFile(file.File, fs_); !loaded.ok()) {
      ++unread;
      progress_.LogFailure("Preference set not updated: " + Described(loaded));
      continue;
    }
    files_.push_back(std::move(file));
  }
  return unread;
}

void PrefFiles::SetPreference(std::string_view section, std::string_view key, std::string_view value, bool forced) {
  for (TPrefFile& file : files_) {
    const std::optional<std::string> old = file.List.FindSectionValue(section, key);
    const std::string old_value = old.value_or("");
    // An absent key and an empty one both pass here without force; only key_absent tells them
    // apart afterwards.
    if (!forced && !old_value.empty()) continue;
    const bool key_absent = !old;
    // Asked before WriteValue, which may add the section. A key that was found proves its section,
    // so the search is skipped then.
    const bool section_absent = key_absent && !file.List.FindSection(section);
    file.List.WriteValue(section, key, value);
    file.Modified = true;
    const PreferenceChange change{file.FileName, section, key, old_value, value, key_absent, section_absent};
    events_.PreferenceChanged(change);
    progress_.PreferenceChanged(change);
  }
}

int PrefFiles::SaveModified() {
  int failed = 0;
  for (const TPrefFile& file : files_) {
    if (!file.Modified) continue;
    core::Status saved = events_.SetToSave();
    // Reached only when the events agreed; their failure leaves this file unwritten and counts
    // like a failed save.
    if (saved.ok()) saved = file.List.SaveToFile(file.File, fs_);
    if (!saved.ok()) {
      ++failed;
      progress_.LogFailure("Save failed: " + Described(saved));
      progress_.ReportFailure(Described(saved));
    }
  }
  return failed;
}

int PrefFiles::ModifiedCount() const {
  return static_cast<int>(std::count_if(files_.begin(), files_.end(), [](const TPrefFile& file) { return file.Modified; }));
}
