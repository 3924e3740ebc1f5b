#pragma once
// Takes back the preference changes of an install, newest first: a key that still holds
// the value written gets its value before again, or goes when it was absent (and with it
// a section the install added); a key that holds its value before is back already; a key
// changed since is left. Each set is loaded once, changed in memory, and saved atomically
// at the end, every other line as it was.
//
// The record is anyone's text, so a set is changed only where an install of it could have
// written: below the IDE folder's Preferences folder, through no link there, or a set
// elsewhere that the undo is told to change, as the install was told to. Any other set is
// left, and named.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/ini_string_list.h"
#include "install/record/record_format.h"
#include "install/run/progress_sink.h"
#include "platform/platform.h"

class PreferenceUndo {
 public:
  // named_sets: the sets outside the IDE folder's Preferences folder the undo may change.
  PreferenceUndo(const std::string& ide_folder, const std::vector<std::string>& named_sets, ProgressSink& progress,
                 platform::Platform& fs)
      : ide_folder_(ide_folder), named_sets_(named_sets), progress_(progress), fs_(fs) {}

  // The entries of the record, before any is undone.
  void Know(const std::vector<RecordEntry>& entries);
  // True when the key is as it was before the install, false when it was left (and said).
  // `number` is the change's entry's.
  bool Undo(const RecordedPreference& change, int number);
  // Saves the sets that changed, each even when an earlier one failed; returns the
  // failures, each said.
  int SaveChanged();

 private:
  struct Set {
    platform::PathBelow path;
    TINIStringList list;
    core::Status loaded = core::Status::Ok();
    bool changed = false;
  };
  // Where the recorded set may be changed; none when the undo must leave it.
  std::optional<platform::PathBelow> Place(const std::string& recorded) const;
  Set& Loaded(const platform::PathBelow& path);

  const std::string& ide_folder_;
  const std::vector<std::string>& named_sets_;
  ProgressSink& progress_;
  platform::Platform& fs_;
  std::map<std::string, Set> sets_;  // by upper-cased full path
  // For each change, by its entry's number: the key's value before the first write of the
  // same run, which a set the run did not get to save still holds.
  std::map<int, std::optional<std::string>> run_before_;
};
