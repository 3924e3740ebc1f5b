#pragma once
// Copies the files an item line of setup.ini names from the pack's data folder into the IDE
// folder, or into its language folder, keeping each file's path relative to the data
// folder, and writes the progress lines the user follows.

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "install/run/install_events.h"
#include "install/run/progress_sink.h"
#include "platform/folder_copier_cache.h"
#include "platform/platform.h"

struct CopyPlaces {
  std::string data_path;           // SetupDir + DataFolder
  std::string ide_folder;          // absolute, as InstallChoices holds it
  std::string language_file_name;  // names the language folder
};

// The language file's name up to its first ".": "abc.def.lang" gives "abc".
std::string LanguageFolderName(std::string_view language_file_name);

class ItemCopier {
 public:
  // events: told of every folder to create and every copy (install_events.h); stop: once
  // requested, no further file is copied.
  ItemCopier(CopyPlaces places, ProgressSink& progress, platform::Platform& fs,
             InstallEvents& events = NoInstallEvents(), std::stop_token stop = {});

  // Copies every file the item line names. A failed copy or a refused line or folder
  // entry gets a progress line and the rest goes on. Fails, and stops there, when a folder
  // of the language folder cannot be created, or the IDE folder or the language folder is
  // too long to join a name to, since every later copy would fail or stray as well; and
  // before the next file once a stop is requested.
  core::Status InstallItem(std::string_view item_line, bool into_language_folder);

  // Of the most recent InstallItem: the copies attempted, successful or not, and those
  // that failed.
  int CopyCount() const { return copy_count_; }
  int FailedCount() const { return failed_in_item_; }
  // Of every InstallItem so far.
  int TotalFailedCopies() const { return total_failed_; }
  int TotalCopiedFiles() const { return total_copies_ - total_failed_; }
  int TotalRefusedLines() const { return total_refused_; }

 private:
  // A copy the checks before it let through.
  struct FileCopy {
    platform::PathBelow source;
    platform::PathBelow target;
    std::string target_path;
    bool quiet;  // no line of its own: a folder's file
  };
  // Fail only for what stops the item (see InstallItem).
  core::Status CopyItemFile(std::string_view folder, std::string_view name, bool quiet);
  core::Status CopyItemDir(const std::string& folder);
  // The checks and folders before a copy, and its line: nothing for a copy refused (and
  // named).
  core::Result<std::optional<FileCopy>> PrepareCopy(std::string_view folder, std::string_view name, bool quiet);
  // Copies of files of one folder into one folder, made together (FolderCopier::CopyEach);
  // emptied once made. Fails for a stop, which the copies after it wait for.
  core::Status CopyFiles(std::vector<FileCopy>& copies);
  // What a copy made or failed tells the user and counts.
  void CopyDone(const FileCopy& copy, const core::Status& copied);
  // Fails when the language folder's name names a device, or when a name joined to the
  // language folder would not land inside it.
  core::Status RequireLanguageFolder(const std::string& name) const;
  // Fails when a name joined to the folder would not land inside it.
  core::Status RequireJoinable(const std::string& folder) const;
  void Refuse(const std::string& what, const std::string& reason);
  void RefuseLink(const core::Status& refused);
  void RefuseOnce(const std::string& what, const std::string& reason);
  // Creates a folder below the IDE folder: true when it is there, false when a link on
  // the way was refused (and named); fails when it cannot be created.
  core::Result<bool> EnsureFolder(const std::string& below_ide_folder);
  void CopyFailed(const std::string& line);

  CopyPlaces places_;
  ProgressSink& progress_;
  platform::Platform& fs_;
  InstallEvents& events_;
  std::stop_token stop_;
  bool into_language_folder_ = false;
  bool folder_line_ = false;  // the next sub-folder met writes its folder's line
  int copy_count_ = 0;
  int failed_in_item_ = 0;
  int total_copies_ = 0;
  int total_failed_ = 0;
  int total_refused_ = 0;
  // Folders made or found in this run; a run does not expect them to vanish under it.
  std::unordered_set<std::string> ensured_folders_;
  std::unordered_set<std::string> refused_once_;  // upper-cased: Windows ignores case
  platform::FolderCopierCache copiers_;
  // Of the places, the same for every file: worked out once.
  const std::string language_folder_;
  const std::string language_folder_slash_;  // with its "\"
  const core::Status ide_folder_joinable_;
  const core::Status language_folder_usable_;
  bool language_folder_ensured_ = false;
  std::string last_ensured_;  // below the IDE folder
};
