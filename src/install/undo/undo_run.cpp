#include "install/undo/undo_run.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/display_text.h"
#include "common/overloaded.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/record/entry_at_path.h"
#include "install/undo/leftover.h"
#include "install/undo/undo_files.h"
#include "install/undo/undo_preferences.h"
#include "install/record/record_reading.h"

namespace {

// Whether `outer` is the folder `inner` or one above it; both relative to the IDE folder.
bool Holds(const std::string& outer, const std::string& inner) {
  const std::string a = text::UpperCase(outer);
  const std::string b = text::UpperCase(inner);
  return b == a || b.starts_with(a + "\\");
}

class UndoRun {
 public:
  UndoRun(const UndoRequest& request, ProgressSink& progress, platform::Platform& fs)
      : request_(request),
        place_(request.place),
        progress_(progress),
        fs_(fs),
        files_(place_, progress, fs),
        preferences_(place_.ide_folder, request.sets, progress, fs) {}

  core::Result<UndoOutcome> Run();

 private:
  // Before the first action: what the record asks of the undo beyond its place.
  core::Status Check(const std::vector<RecordEntry>& entries) const;
  void TakeBack(const RecordEntry& entry);
  // Once everything is back: the kept files, the uninstaller, the record and its folders.
  void RemoveRecord(const std::vector<RecordEntry>& entries);
  void RemoveBackups(const std::vector<RecordEntry>& entries);
  // The record folder, then the language folder when that leaves it empty: a folder an
  // install made is not told apart from one that a run stopped before its first entry
  // left empty.
  void RemoveFolders();
  // No record, yet its folder, or an empty language folder: an install stopped before its
  // first entry, or an undo stopped after it removed the record.
  core::Result<UndoOutcome> ClearUpWithoutRecord();
  bool EmptyFolder(const platform::PathBelow& folder);
  void Count(bool back) { outcome_.left += back ? 0 : 1; }
  void Summarize();

  const UndoRequest& request_;
  const RecordPlace& place_;
  ProgressSink& progress_;
  platform::Platform& fs_;
  FileUndo files_;
  PreferenceUndo preferences_;
  UndoOutcome outcome_;
};

core::Result<UndoOutcome> UndoRun::Run() {
  const auto record = ReadRecord(fs_, place_);
  if (!record.ok()) return record.status();
  if (!record.value()) return ClearUpWithoutRecord();
  const std::vector<RecordEntry>& entries = *record.value();
  if (core::Status usable = Check(entries); !usable.ok()) return usable;
  for (const RecordEntry& entry : entries)
    if (const auto* run = std::get_if<RecordedInstall>(&entry.step))
      progress_.AddToLog("Undoing " + display::Quoted(PackDisplayName(*run)) + ", installed " + run->time);
  files_.Know(entries);
  preferences_.Know(entries);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) TakeBack(*it);
  outcome_.left += preferences_.SaveChanged();
  if (outcome_.left == 0) RemoveRecord(entries);
  Summarize();
  return outcome_;
}

void UndoRun::TakeBack(const RecordEntry& entry) {
  std::visit(Overloaded{
                 // A run changed nothing of itself; Run names it before the steps.
                 [](const RecordedInstall&) {},
                 [&](const RecordedFile& file) { Count(files_.File(file, entry.number)); },
                 [&](const RecordedPreference& change) { Count(preferences_.Undo(change, entry.number)); },
                 [&](const RecordedFolder& folder) {
                   // The language folder, which holds the record, goes after it (RemoveFolders).
                   if (!Holds(folder.path, place_.Folder().rest)) Count(files_.Folder(folder.path));
                 },
                 [&](const RecordedUninstaller& uninstaller) {
                   // Check found the key one of the place's own, in some letter case.
                   const bool plain = KeyFormFor(uninstaller.key, place_) == UninstallKeyForm::Plain;
                   const RecordedEntryKey own{plain ? PlainUninstallKey(place_) : HashedUninstallKey(place_),
                                              plain ? std::optional(place_.ide_folder) : std::nullopt};
                   if (std::find(outcome_.uninstall_keys.begin(), outcome_.uninstall_keys.end(), own) ==
                       outcome_.uninstall_keys.end())
                     outcome_.uninstall_keys.push_back(own);
                 },
             },
             entry.step);
}

core::Status UndoRun::Check(const std::vector<RecordEntry>& entries) const {
  for (const RecordEntry& entry : entries) {
    const auto* uninstaller = std::get_if<RecordedUninstaller>(&entry.step);
    if (!uninstaller || KeyFormFor(uninstaller->key, place_) != UninstallKeyForm::Foreign) continue;
    return core::Status::Fail(text::Cat({"Cannot use the install record ", display::Quoted(place_.Record().Full()),
                                         ": [Uninstaller ", std::to_string(entry.number), "] Key ",
                                         display::Quoted(uninstaller->key), " is not the entry Setup.exe registers for ",
                                         place_.Folder().Full(), " (", display::Quoted(PlainUninstallKey(place_)),
                                         ", or ", display::Quoted(HashedUninstallKey(place_)),
                                         " where another folder holds that one)."}));
  }
  return core::Status::Ok();
}

void UndoRun::RemoveRecord(const std::vector<RecordEntry>& entries) {
  RemoveBackups(entries);
  const platform::PathBelow program = place_.Below(kUninstallerName);
  if (const auto found = FindEntry(fs_, program); !request_.uninstaller_running && found.ok() && found.value())
    Count(files_.Remove(program));
  // The record goes last of the files: until then, undo can be run again.
  if (outcome_.left > 0) return;
  outcome_.record_gone = files_.Remove(place_.Record());
  Count(outcome_.record_gone);
  if (outcome_.record_gone) RemoveFolders();
}

void UndoRun::RemoveBackups(const std::vector<RecordEntry>& entries) {
  const platform::PathBelow folder = place_.Below(kBackupFolderName);
  if (!FolderStands(fs_, folder)) return;
  std::set<std::string> kept;  // upper-cased, relative to the record folder
  for (const RecordEntry& entry : entries)
    if (const auto* file = std::get_if<RecordedFile>(&entry.step); file && !file->backup.empty())
      kept.insert(text::UpperCase(file->backup));
  const auto found = fs_.FindFiles(paths::Join(folder.Full(), "*.*"), platform::SearchMask::FilesOnly);
  if (!found.ok()) {
    Count(false);
    progress_.LogFailure("Left " + folder.Full() + ": " + found.message());
    return;
  }
  // Only the files the record names go: they are copies of its own making, and so is what
  // a stopped write of one left beside it.
  {
    const auto backups = fs_.HoldFolder(place_.Below(paths::AddBackslash(kBackupFolderName)));
    for (const RecordEntry& entry : entries) {
      const auto* file = std::get_if<RecordedFile>(&entry.step);
      if (!file || file->backup.empty()) continue;
      if (const core::Status removed = RemoveLeftover(*backups, paths::ExtractFileName(file->backup)); !removed.ok()) {
        Count(false);
        progress_.LogFailure("Left what a stopped write left beside " + place_.Below(file->backup).Full() + ": " +
                             removed.message());
      }
    }
    for (const platform::DirEntry& entry : found.value()) {
      if (!kept.contains(text::UpperCase(paths::Join(kBackupFolderName, entry.name)))) continue;
      if (const core::Status deleted = backups->DeleteFile(entry.name); !deleted.ok()) {
        Count(false);
        progress_.LogFailure("Left " + place_.Below(paths::Join(kBackupFolderName, entry.name)).Full() + ": " +
                             deleted.message());
      }
    }
  }  // the folder held for the deletes lets go of it before it goes too
  Count(files_.Folder(folder.rest));
}

void UndoRun::RemoveFolders() {
  const platform::PathBelow language_folder{place_.ide_folder, place_.language_folder};
  if (request_.uninstaller_running) {
    outcome_.remove_later = RemovedAtRestart(place_);
    return;
  }
  Count(files_.Folder(place_.Folder().rest));
  if (outcome_.left == 0 && FolderStands(fs_, language_folder) && fs_.RemoveFolder(language_folder).ok())
    progress_.AddToLog("Removed folder " + language_folder.Full());
}

core::Result<UndoOutcome> UndoRun::ClearUpWithoutRecord() {
  const platform::PathBelow language_folder{place_.ide_folder, place_.language_folder};
  if (!FolderStands(fs_, place_.Folder()) && !(FolderStands(fs_, language_folder) && EmptyFolder(language_folder)))
    return core::Status::Fail("There is no install record at " + display::Quoted(place_.Record().Full()));
  progress_.AddToLog("No install record in " + language_folder.Full() +
                     ": removing the empty folders a stopped install or undo left");
  outcome_.record_gone = true;
  Count(files_.Folder(place_.Below(kBackupFolderName).rest));
  RemoveFolders();
  Summarize();
  return outcome_;
}

bool UndoRun::EmptyFolder(const platform::PathBelow& folder) {
  const auto found = fs_.FindFiles(paths::Join(folder.Full(), "*.*"), platform::SearchMask::FoldersAndFiles);
  return found.ok() && std::all_of(found.value().begin(), found.value().end(),
                                   [](const platform::DirEntry& entry) { return entry.name == "." || entry.name == ".."; });
}

void UndoRun::Summarize() {
  if (outcome_.left == 0) return;
  std::string summary = "Undo finished with errors: " + std::to_string(outcome_.left) + " not put back";
  if (!outcome_.record_gone)
    summary += "; the install record stays in " + place_.Folder().Full() + ", so that undo can be run again";
  progress_.LogFailure(summary + ".");
  progress_.ReportFailure(summary + ".");
}

}  // namespace

core::Result<UndoOutcome> Undo(const UndoRequest& request, ProgressSink& progress,
                                             platform::Platform& fs) {
  return UndoRun(request, progress, fs).Run();
}
