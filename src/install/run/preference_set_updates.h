#pragma once
// The preference sets one install run updates: loaded whole at its start, edited in memory,
// and saved at its end when they changed.

#include <string>
#include <string_view>
#include <vector>

#include "formats/ini_string_list.h"
#include "install/ide/preference_set_list.h"
#include "install/run/install_events.h"
#include "install/run/progress_sink.h"
#include "platform/platform.h"

struct TPrefFile {
  TINIStringList List;
  std::string FileName;   // in full, as progress lines and the record name it
  platform::PathBelow File;  // loaded from and saved to
  bool Modified = false;  // a key was written; only such sets are saved
};

class PrefFiles {
 public:
  // events: told of every change and every save (install_events.h).
  PrefFiles(ProgressSink& progress, platform::Platform& fs, InstallEvents& events = NoInstallEvents());

  // Loads every checked entry in list order. A set that cannot be read, or is a link or
  // junction or lies behind one, takes no part in the run; it gets a progress line, and the
  // number of such sets is returned.
  int Load(const std::vector<PreferenceSetEntry>& entries);

  // Writes the key into every set; unless forced, only where its current value is empty.
  void SetPreference(std::string_view section, std::string_view key, std::string_view value, bool forced);

  // Saves every modified set, each even when an earlier one failed; returns the failures,
  // each reported on the progress text and to the user.
  int SaveModified();

  const std::vector<TPrefFile>& Files() const { return files_; }
  int ModifiedCount() const;

 private:
  ProgressSink& progress_;
  platform::Platform& fs_;
  InstallEvents& events_;
  std::vector<TPrefFile> files_;
};
