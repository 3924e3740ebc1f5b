#pragma once
// The install run: copies the language file and the ticked items into the IDE folder,
// writes the Language preference and merges the pack's preferences into the ticked sets,
// then saves the sets that changed. It knows nothing of windows: its front ends (the
// wizard and langpack install) hand it the user's choices and a progress sink.

#include <string>
#include <vector>

#include "install/preference_sets.h"
#include "install/setup_pack.h"
#include "platform/platform.h"

struct InstallChoices {
  std::string ide_folder;  // as the user typed it; used as it stands
  bool help = false;
  bool manual = false;
  bool templates = false;
  bool reports = false;
  bool preferences = false;
  std::vector<PreferenceSetEntry> pref_sets;  // only checked entries take part
};

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // One line of the progress text.
  virtual void AddToLog(const std::string& line) = 0;
  // A failure the user must see beyond the progress text (a set that could not be saved).
  virtual void ReportFailure(const std::string& message) = 0;
};

struct InstallOutcome {
  int failed_copies = 0;
  int failed_saves = 0;
  bool ok() const { return failed_copies == 0 && failed_saves == 0; }
};

// language_file_path: where the language file was loaded from (its name names the
// language folder and becomes the Language preference).
InstallOutcome Install(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
                       ProgressSink& progress, platform::Platform& fs);
