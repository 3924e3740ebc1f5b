#pragma once
// Undo: puts the IDE folder and the preference sets back as they were before the installs
// of a record, newest step first, and removes the record once everything is back. What the
// user changed since an install is left and named; the record then stays, with the files
// it kept, so that undo can be run again. Every step can be taken again, so an undo that
// was stopped is finished by running it again. langpack uninstall and Setup.exe
// /UNINSTALL are its front ends.

#include <optional>
#include <string>
#include <vector>

#include "install/run/progress_sink.h"
#include "install/record/record_place.h"
#include "platform/platform.h"

struct UndoRequest {
  RecordPlace place;
  // Setup.exe runs as the uninstaller from the record folder: a running program cannot be
  // deleted, so it and the folders that hold it are left to the caller.
  bool uninstaller_running = false;
  // The preference sets outside the IDE folder's Preferences folder that the undo may
  // change, as the install was told to (core paths, compared in any letter case); the
  // changes to any other set there are left.
  std::vector<std::string> sets = {};
};

// An uninstall entry a record registered, as undo may remove it.
struct RecordedEntryKey {
  std::string key;
  // For the plain name, which an install into another IDE folder may hold (record_place.h):
  // the record's IDE folder, whose entry alone is removed, so that no record can have an
  // elevated undo remove another folder's entry.
  std::optional<std::string> only_of_folder;
  bool operator==(const RecordedEntryKey&) const = default;
};

struct UndoOutcome {
  int left = 0;  // steps not taken back, and removals that failed, each named
  bool record_gone = false;  // removed, or there was none, only its folder
  // The uninstall entries registered for the record; once the record is gone, the front
  // end removes them.
  std::vector<RecordedEntryKey> uninstall_keys;
  // For a running uninstaller whose record is gone: what is left to remove, in order (the
  // program, then the folders that hold it).
  std::vector<std::string> remove_later;
  bool ok() const { return left == 0; }
};

// Fails, changing nothing, when there is no record at the place or it cannot be used: one
// that an install of it could not have written, such as a path outside the IDE folder or
// in a record folder, or an uninstall entry other than those Setup.exe registers for the
// place. A
// record folder without a record (an install stopped before its first step, or an undo
// stopped after removing the record) is cleared up.
core::Result<UndoOutcome> Undo(const UndoRequest& request, ProgressSink& progress,
                                             platform::Platform& fs);
