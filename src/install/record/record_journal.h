#pragma once
// Keeps the install record while a run goes: every step is appended before it is taken,
// so that a run killed at any moment leaves each step it may have taken on record and undo
// can take it back (an append the kill cut short is of steps not taken; reading the record
// leaves it out). A file the run will replace is kept in the backup folder before it is
// overwritten, unless it holds what an earlier run wrote. Appends are not flushed to the
// disk one by one: what they guard against is a killed process, and a run of thousands of
// files must not wait for the disk at each.
//
// Preference changes are only made in memory until their set is saved, so they are
// numbered and written out as they come but appended in parts of many, at the latest with
// the next step or before the save.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "install/record/record_format.h"
#include "install/run/install_events.h"
#include "install/record/record_place.h"
#include "install/record/written_files.h"
#include "platform/platform.h"

class RecordJournal : public InstallEvents {
 public:
  RecordJournal(platform::Platform& fs, RecordedInstall run);

  // Creates the record folder and appends the run's own entry, after those of earlier runs.
  // Fails when no record can be kept; the run must then write nothing.
  core::Status Begin();

  // Before the folders of the path are created: records those that are missing.
  core::Status FoldersToCreate(const platform::PathBelow& folder) override;
  // Before a copy writes: the entry of the target with the bytes the copy read, appended
  // with those of the other copies told with it (CopiesToWrite), and the file it replaces
  // kept right before it is written (FileToWrite). A source that cannot be read is never
  // told: the copy fails on its own, writing nothing.
  core::Status FileToCopy(const platform::PathBelow& target, const platform::CopyToWrite& copy) override;
  core::Status CopiesToWrite() override;
  core::Status FileToWrite(const platform::PathBelow& target) override;
  bool ReadsCopies() const override { return true; }
  void PreferenceChanged(const PreferenceChange& change) override;
  // Before a preference set is saved: appends the changes not yet appended.
  core::Status SetToSave() override;

 private:
  int Next() { return ++last_number_; }
  core::Status Append(std::string_view text);
  // Where a file about to be replaced is kept, relative to the record folder; empty when
  // nothing stands at the target that could be kept.
  core::Result<std::string> BackupFor(const platform::PathBelow& target, int number);

  platform::Platform& fs_;
  RecordedInstall run_;
  RecordPlace place_;
  int last_number_ = 0;
  bool backup_folder_made_ = false;
  WrittenFiles written_;  // by the earlier runs of the record
  // The folders this run made, below the IDE folder, each with its "\".
  std::set<std::string, std::less<>> made_folders_;
  // The entries of the copies told and not yet written, and where each file they replace
  // is to be kept, by target.
  std::string told_;
  std::map<std::string, std::string> backups_to_keep_;
  // The entries of the changes not yet appended.
  static constexpr size_t kUnwrittenPart = 64 * 1024;
  std::string unwritten_;
  PreferenceEntryText preference_text_;
  // The record, held open from Begin on: a run appends to it before each of its steps.
  std::unique_ptr<platform::FileAppender> record_;
  bool unwritten_part_failed_ = false;
};

// Appends one step to the record at the place, numbered after the steps already there;
// fails for a record that cannot be read or is not an install's.
core::Status AppendToRecord(platform::Platform& fs, const RecordPlace& place, const RecordStep& step);
