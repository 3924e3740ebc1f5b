#pragma once
// The install run: copies the language file and the ticked items into the IDE folder,
// writes the Language preference and merges the pack's preferences into the ticked sets,
// then saves the sets that changed. It knows nothing of windows: its front ends (the
// wizard and langpack install) hand it the user's choices and a progress sink.

#include <stop_token>
#include <string>
#include <vector>

#include "install/pack/items.h"
#include "install/ide/preference_set_list.h"
#include "install/run/install_events.h"
#include "install/run/progress_sink.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"

struct InstallChoices {
  std::string ide_folder;  // absolute and canonical (Platform::AbsolutePath), as the front end made it
  ItemSet items;
  std::vector<PreferenceSetEntry> pref_sets;  // only checked entries take part
  std::vector<PassedOverSet> passed_over_sets = {};  // links the listing passed over: a progress line each
  std::vector<std::string> set_notes = {};  // whose personal sets were chosen, and which passed over: for the log
  std::string language_name = {};  // the language file's LanguageName, for the record; empty when not known
  // Every run that writes keeps the record undo works from; a dry run writes nothing.
  bool keep_record = true;
  // Another thread asks through it to end the run: the run stops before its next file, so
  // no copy is left half made, and saves no set, so every set stays as it was.
  std::stop_token stop = {};
};

struct InstallOutcome {
  int copied_files = 0;  // copies that succeeded
  int failed_copies = 0;
  // list lines and folder entries of the pack that would not stay in their folder, and sets
  // passed over for a link
  int refused_lines = 0;
  int unread_files = 0;   // ticked sets and pack preference files that could not be read
  int failed_saves = 0;
  int sets_updated = 0;   // sets saved with changes
  bool stopped = false;   // a folder could not be created, so the later steps did not run
  bool cancelled = false;  // ended on request (InstallChoices::stop) before it saved a set
  // Set by the session, not the run: the steps after it that failed, such as registering the
  // uninstaller, without which a deployment tool's detection rule finds no install.
  int failed_after = 0;
  bool ok() const {
    return failed_copies == 0 && refused_lines == 0 && unread_files == 0 && failed_saves == 0 && !stopped &&
           !cancelled && failed_after == 0;
  }
};

// language_file_path: where the language file was loaded from (its name names the
// language folder and becomes the Language preference).
// Always returns: every failure is on the progress text, and a run that did not fully
// succeed ends with one summary line, a cancelled one with a line saying how many files
// were copied and that no set changed. With keep_record, a run that cannot keep its record
// (record_format.h) stops before it writes anything else.
// watch: hears the run's events after the record has (install_events.h), such as a
// progress bar following the copies: one FileCopied for each copy the outcome counts.
InstallOutcome Install(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
                       ProgressSink& progress, platform::Platform& fs, InstallEvents& watch = NoInstallEvents());
