#pragma once
// Takes back the files and folders an install wrote below the IDE folder: a file goes when
// it still holds the bytes written, a replaced one comes back from the backup, a file that
// holds what an earlier run wrote is left to that run's entry, and so is one a later run
// wrote over an earlier run's; a file changed since is left. What a write of the file left
// beside it when it was stopped goes in any case. Every action and everything left gets
// its progress line.

#include <memory>
#include <set>
#include <string>

#include "install/record/record_format.h"
#include "install/run/progress_sink.h"
#include "install/record/record_place.h"
#include "install/record/written_files.h"
#include "platform/folder_copier_cache.h"
#include "platform/platform.h"

class FileUndo {
 public:
  FileUndo(const RecordPlace& place, ProgressSink& progress, platform::Platform& fs)
      : place_(place), progress_(progress), fs_(fs), copiers_(fs) {}

  // The entries of the record, before any is undone.
  void Know(const std::vector<RecordEntry>& entries) { written_.AddAll(entries); }

  // Each is true when the file or folder is as it was before the install, and false when
  // it was left. `number` is the file's entry's.
  bool File(const RecordedFile& file, int number);
  // A folder the install created goes when it stands empty.
  bool Folder(const std::string& path);
  // A file of the record folder goes.
  bool Remove(const platform::PathBelow& file);

 private:
  // File, but for what a stopped write left beside the file.
  bool TakeBack(const RecordedFile& file, int number, const platform::PathBelow& target);
  bool Done(const core::Status& status, const char* action, const std::string& path);
  // The folder of a file, held while the files of one folder are undone.
  platform::HeldFolder& HeldFolderOf(const platform::PathBelow& file);
  // Lets every folder held go, so that it can be removed.
  void Release();
  bool Left(const std::string& what, const std::string& why);

  const RecordPlace& place_;
  ProgressSink& progress_;
  platform::Platform& fs_;
  WrittenFiles written_;
  // The files, upper-cased, that a later run wrote over an earlier run's own and this undo
  // found holding the later run's bytes: the earlier run's entry takes them back.
  std::set<std::string> handed_down_;
  platform::FolderCopierCache copiers_;  // from the backup folder to each folder restored into
  std::unique_ptr<platform::HeldFolder> held_;
  platform::PathBelow held_folder_;
};
