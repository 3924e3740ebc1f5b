#include "install/run/item_copy.h"

#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "install/pack/item_grammar.h"
#include "install/record/record_place.h"

namespace {

constexpr const char* kRecordFolderReason = "the undo's own folder; no pack item is written there";

core::Status Cancelled() { return core::Status::Fail("The install was cancelled"); }

}  // namespace

std::string LanguageFolderName(std::string_view language_file_name) {
  return std::string(language_file_name.substr(0, language_file_name.find('.')));
}

ItemCopier::ItemCopier(CopyPlaces places, ProgressSink& progress, platform::Platform& fs, InstallEvents& events,
                       std::stop_token stop)
    : places_(std::move(places)),
      progress_(progress),
      fs_(fs),
      events_(events),
      stop_(std::move(stop)),
      copiers_(fs),
      language_folder_(LanguageFolderName(places_.language_file_name)),
      language_folder_slash_(paths::AddBackslash(language_folder_)),
      ide_folder_joinable_(RequireJoinable(places_.ide_folder)),
      language_folder_usable_(RequireLanguageFolder(language_folder_)) {}

core::Status ItemCopier::InstallItem(std::string_view item_line, bool into_language_folder) {
  copy_count_ = 0;
  failed_in_item_ = 0;
  into_language_folder_ = into_language_folder;
  const ItemSpec spec = ParseItemSpec(item_line);
  for (const std::string& line : spec.lines) {
    folder_line_ = true;
    if (const std::string reason = EscapeReason(line); !reason.empty()) {
      Refuse(line, reason);
      continue;
    }
    const core::Status copied = spec.folder_mode ? CopyItemDir(line) : CopyItemFile("", line, /*quiet=*/false);
    if (!copied.ok()) return copied;
  }
  return core::Status::Ok();
}

core::Result<std::optional<ItemCopier::FileCopy>> ItemCopier::PrepareCopy(std::string_view folder,
                                                                          std::string_view name, bool quiet) {
  // Between two files, where a stop leaves no copy half made.
  if (stop_.stop_requested()) return Cancelled();
  const std::string relative = paths::Join(folder, name);
  if (!ide_folder_joinable_.ok()) return ide_folder_joinable_;
  const platform::PathBelow target{places_.ide_folder, into_language_folder_ ? language_folder_slash_ + relative : relative};
  // Checked before any folder is made for it: nothing of the pack may land there.
  if (InRecordFolder(target.rest)) {
    RefuseOnce(target.Full(), kRecordFolderReason);
    return std::optional<FileCopy>();
  }
  if (into_language_folder_) {
    if (!language_folder_usable_.ok()) return language_folder_usable_;
    for (const std::string& below : {language_folder_, language_folder_slash_ + paths::ExtractFilePath(relative)}) {
      const auto ensured = EnsureFolder(below);
      if (!ensured.ok()) return ensured.status();
      if (!ensured.value()) return std::optional<FileCopy>();
    }
  }
  FileCopy copy{{places_.data_path, relative}, target, target.Full(), quiet};
  if (!quiet) progress_.AddToLog(copy.target_path);
  return std::optional(std::move(copy));
}

core::Status ItemCopier::CopyItemFile(std::string_view folder, std::string_view name, bool quiet) {
  auto prepared = PrepareCopy(folder, name, quiet);
  if (!prepared.ok() || !prepared.value()) return prepared.status();
  // Where the record reads the copy, it takes the steps of a folder's copies, one of them.
  if (events_.ReadsCopies()) {
    std::vector<FileCopy> one{std::move(*prepared.value())};
    return CopyFiles(one);
  }
  const FileCopy& copy = *prepared.value();
  CopyDone(copy, copiers_.Copy(copy.source, copy.target, {}));
  return core::Status::Ok();
}

core::Status ItemCopier::CopyFiles(std::vector<FileCopy>& copies) {
  if (copies.empty()) return core::Status::Ok();
  std::vector<platform::FolderCopy> named;
  for (const FileCopy& copy : copies) named.push_back({copy.source.Name(), copy.target.Name()});
  const auto copy_of = [&](const platform::FolderCopy& folder_copy) -> FileCopy& {
    return copies[static_cast<size_t>(&folder_copy - named.data())];
  };
  // Between two files, where a stop leaves no copy half made: the copies told before it are
  // on record and not taken, which the record allows.
  bool stopped = false;
  const auto stop_here = [&] { return stopped = stopped || stop_.stop_requested(); };
  const platform::CopySteps steps{
      [&](const platform::FolderCopy& folder_copy, const platform::CopyToWrite& bytes) {
        return stop_here() ? Cancelled() : events_.FileToCopy(copy_of(folder_copy).target, bytes);
      },
      [this] { return events_.CopiesToWrite(); },
      [&](const platform::FolderCopy& folder_copy) {
        return stop_here() ? Cancelled() : events_.FileToWrite(copy_of(folder_copy).target);
      },
      [&](const platform::FolderCopy& folder_copy) {
        if (!stopped) CopyDone(copy_of(folder_copy), folder_copy.outcome);
      },
  };
  copiers_.CopyEach(copies.front().source, copies.front().target, named, steps);
  copies.clear();
  return stopped ? Cancelled() : core::Status::Ok();
}

void ItemCopier::CopyDone(const FileCopy& copy, const core::Status& copied) {
  // A link on the way is refused, not attempted: nothing was read or written.
  if (copied.link_refused()) {
    RefuseLink(copied);
    return;
  }
  ++copy_count_;
  ++total_copies_;
  events_.FileCopied(copy.target_path);
  // The target's line already stands in file mode; in folder mode the failure names it.
  if (!copied.ok()) CopyFailed(copy.quiet ? copy.target_path + " - " + copied.message() : copied.message());
}

core::Status ItemCopier::CopyItemDir(const std::string& folder) {
  // Paths are short strings: a name joined to a folder path that fills one is cut off, and
  // the walk would list this folder again and again.
  if (!paths::JoinKeepsFolder(folder)) {
    CopyFailed("Cannot copy below \"" + folder + "\": the path is too long");
    return core::Status::Ok();
  }
  // A folder line that is itself a link would be listed through it.
  if (const core::Status checked = fs_.CheckNoLinks({places_.data_path, folder}); !checked.ok()) {
    Refuse(folder, platform::kLinkInPack);
    return core::Status::Ok();
  }
  const auto found = fs_.FindFiles(places_.data_path + folder + "\\*.*", platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) {
    CopyFailed(found.message());
    return core::Status::Ok();
  }
  // Where the record reads the copies, the files met one after another are copied together,
  // so that their steps go on record at once.
  const bool together = events_.ReadsCopies();
  std::vector<FileCopy> files;
  for (const platform::DirEntry& entry : found.value()) {
    if (entry.name.starts_with('.')) continue;  // ".", ".." and every dot name
    std::string reason = EntryNameReason(entry.name);
    if (reason.empty() && entry.is_link) reason = platform::kLinkInPack;
    if (!reason.empty()) {
      // Said after the copies met before it, as they come.
      if (const core::Status copied = CopyFiles(files); !copied.ok()) return copied;
      Refuse(paths::Join(folder, entry.name), reason);
      continue;
    }
    core::Status copied = core::Status::Ok();
    if (entry.is_folder) {
      if (copied = CopyFiles(files); !copied.ok()) return copied;
      // Names the folder being walked, not the sub-folder, and only down the chain of
      // first-met sub-folders.
      if (folder_line_) progress_.AddToLog(paths::AddBackslash(places_.ide_folder) + paths::AddBackslash(folder));
      copied = CopyItemDir(paths::Join(folder, entry.name));
      folder_line_ = false;
    } else if (together) {
      const auto prepared = PrepareCopy(folder, entry.name, /*quiet=*/true);
      if (prepared.ok() && prepared.value()) files.push_back(std::move(*prepared.value()));
      if (!prepared.ok() && (copied = CopyFiles(files)).ok()) copied = prepared.status();
    } else {
      copied = CopyItemFile(folder, entry.name, /*quiet=*/true);
    }
    if (!copied.ok()) return copied;
  }
  return CopyFiles(files);
}

core::Status ItemCopier::RequireLanguageFolder(const std::string& name) const {
  if (NamesDevice(name))
    return core::Status::Fail(text::Cat({"Cannot create the language folder: the language file name \"",
                                         places_.language_file_name, "\" gives the folder name \"", name,
                                         "\", which names a device"}));
  return RequireJoinable(paths::Join(places_.ide_folder, name));
}

core::Status ItemCopier::RequireJoinable(const std::string& folder) const {
  if (paths::JoinKeepsFolder(folder)) return core::Status::Ok();
  return core::Status::Fail("Cannot copy into \"" + folder + "\": the path is too long");
}

core::Result<bool> ItemCopier::EnsureFolder(const std::string& below_ide_folder) {
  // The files of a folder come one after another, each asking for the same two folders.
  if (below_ide_folder == language_folder_ ? language_folder_ensured_ : below_ide_folder == last_ensured_) return true;
  const platform::PathBelow folder{places_.ide_folder, below_ide_folder};
  const std::string path = folder.Full();
  if (ensured_folders_.contains(path)) return true;
  if (path.empty())
    return core::Status::Fail(
        "Cannot create the language folder: the IDE folder is empty and the language file name \"" +
        places_.language_file_name + "\" gives no folder name");
  core::Status made = events_.FoldersToCreate(folder);
  if (made.ok()) made = fs_.ForceDirectories(folder);
  if (made.link_refused()) {
    RefuseLink(made);
    return false;
  }
  if (!made.ok()) return made;
  ensured_folders_.insert(path);
  if (below_ide_folder == language_folder_) language_folder_ensured_ = true;
  else last_ensured_ = below_ide_folder;
  return true;
}

void ItemCopier::RefuseLink(const core::Status& refused) { RefuseOnce(refused.link(), refused.message()); }

void ItemCopier::RefuseOnce(const std::string& what, const std::string& reason) {
  // Every copy below one link meets it again; the user needs to hear of it once.
  if (refused_once_.insert(text::UpperCase(what)).second) Refuse(what, reason);
}

void ItemCopier::Refuse(const std::string& what, const std::string& reason) {
  ++total_refused_;
  progress_.LogFailure(std::string("Refused \"").append(what).append("\": ").append(reason));
}

void ItemCopier::CopyFailed(const std::string& line) {
  ++failed_in_item_;
  ++total_failed_;
  progress_.LogFailure("Copy failed: " + line);
}
