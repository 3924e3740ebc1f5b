#include "install/record/record_journal.h"

#include <iterator>
#include <utility>

#include "common/paths.h"
#include "common/display_text.h"
#include "install/record/content_hash.h"
#include "install/record/entry_at_path.h"
#include "install/record/record_reading.h"

namespace {

// A step that cannot be recorded is not taken: undo could not take it back.
core::Status Unrecorded(const core::Status& failure) {
  const std::string link = failure.link_refused() ? display::Quoted(failure.link()) + ": " : std::string();
  return core::Status::Fail("Cannot record the step for undo: " + link + failure.message());
}

int LastNumber(const std::vector<RecordEntry>& entries) { return entries.empty() ? 0 : entries.back().number; }

}  // namespace

RecordJournal::RecordJournal(platform::Platform& fs, RecordedInstall run) : fs_(fs), run_(std::move(run)) {
  // Room for a part and the entry that fills it, so that the text is never moved to grow.
  unwritten_.reserve(kUnwrittenPart + kUnwrittenPart / 8);
}

core::Status RecordJournal::Begin() {
  auto place = RecordPlaceFor(run_.ide_folder, run_.language_file);
  if (!place.ok()) return place.status();
  place_ = std::move(place).value();
  record_ = fs_.AppenderOf(place_.Record().Full());
  const platform::PathBelow language_folder{place_.ide_folder, place_.language_folder};
  const auto found = FindEntry(fs_, language_folder);
  if (!found.ok()) return Unrecorded(found.status());
  // A kill between the folders and the first entry leaves them empty and without a
  // record; undo knows that state and removes them.
  if (core::Status made = fs_.ForceDirectories(place_.Folder()); !made.ok()) return Unrecorded(made);
  const auto earlier = ReadRecordToAppend(fs_, place_);
  if (!earlier.ok()) return earlier.status();
  if (earlier.value()) {
    last_number_ = LastNumber(*earlier.value());
    written_.AddAll(*earlier.value());
  }
  std::string text = EntryText({Next(), run_});
  if (!found.value()) {
    text += EntryText({Next(), RecordedFolder{place_.language_folder}});
    made_folders_.insert(paths::AddBackslash(place_.language_folder));
  }
  return Append(text);
}

core::Status RecordJournal::FoldersToCreate(const platform::PathBelow& folder) {
  // The folders on the way, as the platform walks them; the innermost that stands ends the search.
  std::vector<std::string> way;
  for (const std::string& part : paths::PathParts(folder.rest))
    way.push_back(way.empty() ? part : way.back() + "\\" + part);
  auto missing = way.end();
  while (missing != way.begin()) {
    // A folder this run made is on record already, and so is every folder above it: the
    // look at what stands there can stop without listing its parent.
    if (made_folders_.contains(paths::AddBackslash(*std::prev(missing)))) break;
    const auto found = FindEntry(fs_, {folder.root, *std::prev(missing)});
    if (!found.ok()) return Unrecorded(found.status());
    if (found.value()) break;
    --missing;
  }
  std::string text;
  for (auto it = missing; it != way.end(); ++it) text += EntryText({Next(), RecordedFolder{*it}});
  if (text.empty()) return core::Status::Ok();
  const core::Status appended = Append(text);
  if (appended.ok())
    for (auto it = missing; it != way.end(); ++it) made_folders_.insert(paths::AddBackslash(*it));
  return appended;
}

core::Status RecordJournal::FileToCopy(const platform::PathBelow& target, const platform::CopyToWrite& copy) {
  const int number = Next();
  // Nothing at the target's name: nothing to keep, and no need to look again. In a folder
  // this run made nothing stands but what the run wrote itself, which is not kept either;
  // the copy replaces whatever came meanwhile, and follows no link there.
  const bool replaces = !made_folders_.contains(paths::FolderPart(target.rest)) && copy.target_exists();
  const auto backup = replaces ? BackupFor(target, number) : core::Result<std::string>(std::string());
  if (!backup.ok()) return backup.status();
  const RecordedFile file{target.rest, copy.bytes.size(), ContentHash(copy.bytes), backup.value()};
  told_ += EntryText({number, file});
  if (!file.backup.empty()) backups_to_keep_[target.rest] = file.backup;
  return core::Status::Ok();
}

core::Status RecordJournal::CopiesToWrite() {
  if (told_.empty()) return core::Status::Ok();
  const core::Status appended = Append(told_);
  told_.clear();
  // Steps not on record are not taken: nothing of theirs is kept either.
  if (!appended.ok()) backups_to_keep_.clear();
  return appended;
}

core::Status RecordJournal::FileToWrite(const platform::PathBelow& target) {
  const auto kept = backups_to_keep_.find(target.rest);
  if (kept == backups_to_keep_.end()) return core::Status::Ok();
  const platform::PathBelow backup = place_.Below(kept->second);
  backups_to_keep_.erase(kept);
  if (const core::Status copied = fs_.CopyFile(target, backup); !copied.ok())
    return core::Status::Fail("Cannot keep the file it replaces for undo: " + copied.message());
  return core::Status::Ok();
}

core::Result<std::string> RecordJournal::BackupFor(const platform::PathBelow& target, int number) {
  // Read rather than searched for: a search reads the whole folder, and most targets are new.
  const auto current = fs_.ReadFile(target.Full());
  if (!current.ok()) {
    if (current.status().not_found()) return std::string();
    // A folder in the way fails the copy; a file that cannot be read cannot be kept.
    const auto found = FindEntry(fs_, target);
    if (found.ok() && found.value() && found.value()->is_folder) return std::string();
    return core::Status::Fail("Cannot keep the file it replaces for undo: " + current.message());
  }
  // An install run again over its own files would otherwise keep another copy of each;
  // asked first, as it needs no look at the disk.
  if (written_.WroteBefore(target.rest, current.value(), number)) return std::string();
  // A target that is itself a link is replaced, and what it names stays: there is nothing
  // of the user's to keep. A link on the way refuses the copy, which then writes nothing.
  if (const core::Status links = fs_.CheckNoLinks(target); links.link_refused())
    return std::string();
  if (!backup_folder_made_) {
    if (core::Status made = fs_.ForceDirectories(place_.Below(kBackupFolderName)); !made.ok())
      return Unrecorded(made);
    backup_folder_made_ = true;
  }
  return paths::Join(kBackupFolderName, std::to_string(number) + ".bak");
}

void RecordJournal::PreferenceChanged(const PreferenceChange& change) {
  preference_text_.Append(unwritten_, Next(), change);
  // Written out in parts, so the text stays small and its memory is used again; a part
  // that cannot be written waits for the save, which then fails for it.
  if (unwritten_.size() >= kUnwrittenPart && !unwritten_part_failed_) unwritten_part_failed_ = !Append("").ok();
}

core::Status RecordJournal::SetToSave() { return unwritten_.empty() ? core::Status::Ok() : Append(""); }

core::Status RecordJournal::Append(std::string_view text) {
  // The changes wait in front of the step: the record keeps its entries in number order.
  const bool with_unwritten = !unwritten_.empty();
  if (with_unwritten) unwritten_.append(text);
  // Only a begun record takes steps; a run whose Begin failed takes none.
  const core::Status appended = record_ ? record_->Append(with_unwritten ? unwritten_ : text)
                                        : core::Status::Fail("no record was begun");
  if (with_unwritten) {
    if (appended.ok()) unwritten_.clear();
    else unwritten_.resize(unwritten_.size() - text.size());  // the step is not taken; the changes stay to write
  }
  return appended.ok() ? appended : Unrecorded(appended);
}

core::Status AppendToRecord(platform::Platform& fs, const RecordPlace& place, const RecordStep& step) {
  const auto entries = ReadRecordToAppend(fs, place);
  if (!entries.ok()) return entries.status();
  if (!entries.value()) return core::Status::Fail("There is no install record at " + display::Quoted(place.Record().Full()));
  return fs.AppendToFile(place.Record().Full(), EntryText({LastNumber(*entries.value()) + 1, step}));
}
