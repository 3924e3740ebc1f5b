#pragma once
// Takes back the preference changes of an install, newest first: a key that still holds
// the value written gets its value before again, or goes when it was absent (and with it
// a section the install added); a key changed since is left. Each set is loaded once,
// changed in memory, and saved atomically at the end, every other line as it was.

#include <map>
#include <string>

#include "formats/ini_string_list.h"
#include "install/install_record.h"
#include "install/progress_sink.h"
#include "platform/platform.h"

class PreferenceUndo {
 public:
  PreferenceUndo(ProgressSink& progress, platform::Platform& fs) : progress_(progress), fs_(fs) {}

  // True when the key is as it was before the install, false when it was left (and said).
  bool Undo(const RecordedPreference& change);
  // Saves the sets that changed, each even when an earlier one failed; returns the
  // failures, each said.
  int SaveChanged();

 private:
  struct Set {
    TINIStringList list;
    platform::Status loaded = platform::Status::Ok();
    bool changed = false;
  };
  Set& Loaded(const std::string& path);

  ProgressSink& progress_;
  platform::Platform& fs_;
  std::map<std::string, Set> sets_;  // by path as recorded
};
