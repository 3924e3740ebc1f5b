#include "install/undo/undo_files.h"

#include "common/text.h"
#include "install/record/content_hash.h"
#include "install/record/entry_at_path.h"
#include "install/undo/leftover.h"

bool FileUndo::File(const RecordedFile& file, int number) {
  const platform::PathBelow target{place_.ide_folder, file.path};
  // A file left is named once; the leftover beside it goes when an undo run again takes it back.
  if (!TakeBack(file, number, target)) return false;
  const core::Status leftover = RemoveLeftover(HeldFolderOf(target), target.Name());
  return leftover.ok() || Left(target.Full(), "what a stopped write left beside it stays: " + leftover.message());
}

bool FileUndo::TakeBack(const RecordedFile& file, int number, const platform::PathBelow& target) {
  const std::string path = target.Full();
  // Read through real folders only: a link planted there would have the hash compared, and
  // so told, of a file elsewhere.
  const auto current = HeldFolderOf(target).ReadFile(target.Name());
  // Only a file that is gone may be put back; one that cannot be read may be the user's.
  if (!current.ok() && !current.status().not_found()) return Left(path, current.message());
  const bool handed_down = handed_down_.erase(text::UpperCase(file.path)) > 0;
  const bool installed = handed_down || (current.ok() && current.value().size() == file.size &&
                                         ContentHash(current.value()) == file.hash);
  if (file.backup.empty()) {
    // Over an earlier run's file this run kept nothing; that run's entry puts back what it
    // replaced, taking the owner and rights over from the file standing there, which a
    // removal here would lose.
    if (installed && written_.WroteAnyBefore(file.path, number)) {
      handed_down_.insert(text::UpperCase(file.path));
      return true;
    }
    if (installed) return Done(HeldFolderOf(target).DeleteFile(target.Name()), "Removed ", path);
    // A run stopped before it copied over a file of an earlier run's leaves that run's bytes.
    return !current.ok() || written_.WroteBefore(file.path, current.value(), number) ||
           Left(path, "it changed since the install");
  }
  const platform::PathBelow backup = place_.Below(file.backup);
  if (installed || !current.ok()) {
    // The kept file is put back itself where the platform can, else read by the copy; only
    // a restore that failed needs a look at it of its own. Once back, it is needed no more:
    // an undo run again finds the file as it was and the kept one gone.
    const core::Status restored = copiers_.Move(backup, target);
    if (restored.ok()) return Done(restored, "Restored ", path);
    if (const auto kept = fs_.ReadFileBelow(backup); !kept.ok())
      return Left(path, "the file it replaced was not kept: " + kept.message());
    return Left(path, restored.message());
  }
  const auto kept = fs_.ReadFileBelow(backup);
  // A kept file that is gone was either never made (the run stopped before the copy) or
  // put back and removed by an undo that stopped while it cleaned up: either way the file
  // standing there is not the install's.
  if (!kept.ok() || kept.value() == current.value()) return true;
  return Left(path, "it changed since the install");
}

bool FileUndo::Folder(const std::string& path) {
  Release();
  const platform::PathBelow folder{place_.ide_folder, path};
  if (!FolderStands(fs_, folder)) return true;
  return Done(fs_.RemoveFolder(folder), "Removed folder ", folder.Full());
}

platform::HeldFolder& FileUndo::HeldFolderOf(const platform::PathBelow& file) {
  if (!held_ || !file.In(held_folder_)) {
    held_folder_ = file.Folder();
    held_ = fs_.HoldFolder(held_folder_);
  }
  return *held_;
}

void FileUndo::Release() {
  // A folder held open cannot be removed on Windows.
  copiers_.Release();
  held_.reset();
}

bool FileUndo::Remove(const platform::PathBelow& file) { return Done(fs_.DeleteFile(file), "Removed ", file.Full()); }

bool FileUndo::Done(const core::Status& status, const char* action, const std::string& path) {
  if (!status.ok()) return Left(path, status.message());
  progress_.AddToLog(action + path);
  return true;
}

bool FileUndo::Left(const std::string& what, const std::string& why) {
  progress_.LogFailure("Left " + what + ": " + why);
  return false;
}
