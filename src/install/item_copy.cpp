/*
 * Copies the files and folders an item specification names from the data folder into the IDE
 * folder or the language folder below it. InstallItem hands each line to CopyItemFile or to
 * CopyItemDir, which walks sub-folders recursively and passes their files to CopyItemFile. Failed
 * copies and refusals are counted and logged and the work goes on, while a target folder that
 * cannot be joined or made ends it with a FileError.
 */
#include "install/item_copy.h"

#include <utility>

#include "common/file_error.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/item_spec.h"

std::string LanguageFolderName(std::string_view language_file_name) {
  // Cuts at the first dot: "de.v2.lng" gives "de" and ".lng" an empty name. Without a dot, find
  // gives npos and the whole name stays.
  return std::string(language_file_name.substr(0, language_file_name.find('.')));
}

ItemCopier::ItemCopier(CopyPlaces places, ProgressSink& progress, platform::Platform& fs)
    : places_(std::move(places)), progress_(progress), fs_(fs) {}

void ItemCopier::InstallItem(std::string_view specification, bool into_language_folder) {
  // These two restart with each item; the totals, the ensured folders and the refused links carry
  // over.
  copy_count_ = 0;
  failed_in_item_ = 0;
  into_language_folder_ = into_language_folder;
  const ItemSpec spec = ParseItemSpec(specification);
  for (const std::string& line : spec.lines) {
    folder_line_ = true;
    if (const std::string reason = EscapeReason(line); !reason.empty()) {
      Refuse(line, reason);
      continue;
    }
    if (spec.folder_mode)
      CopyItemDir(line);
    else
      CopyItemFile("", line, /*quiet=*/false);
  }
}

void ItemCopier::CopyItemFile(std::string_view folder, std::string_view name, bool quiet) {
  const std::string relative = paths::Join(folder, name);
  RequireJoinable(places_.ide_folder);
  platform::PathBelow target{places_.ide_folder, relative};
  if (into_language_folder_) {
    const std::string language_folder = LanguageFolderName(places_.language_file_name);
    RequireLanguageFolder(language_folder);
    // The language folder comes first, then the file's own folder below it: for "Help\a.txt" and
    // "de", first "de", then "de\Help\". A link at either drops this file only.
    if (!EnsureFolder(language_folder) ||
        !EnsureFolder(paths::AddBackslash(language_folder) + paths::ExtractFilePath(relative)))
      return;
    target.rest = paths::Join(language_folder, relative);
  }
  const std::string target_path = target.Full();
  if (!quiet) progress_.AddToLog(target_path);
  const platform::Status copied = fs_.CopyFile({places_.data_path, relative}, target);
  // A link on the way is refused, not attempted: nothing was read or written.
  if (copied.link_refused()) return RefuseLink(copied);
  // Counts attempts, failed ones included.
  ++copy_count_;
  // The target's line already stands in file mode; in folder mode the failure names it.
  if (!copied.ok()) CopyFailed(quiet ? target_path + " - " + copied.message() : copied.message());
}

void ItemCopier::CopyItemDir(const std::string& folder) {
  // A folder line that is itself a link would be listed through it.
  if (const platform::Status checked = fs_.CheckNoLinks({places_.data_path, folder}); !checked.ok())
    return Refuse(folder, platform::kLinkInPack);
  const auto found = fs_.FindFiles(places_.data_path + folder + "\\*.*", platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) {
    CopyFailed(found.message());
    return;
  }
  for (const platform::DirEntry& entry : found.value()) {
    if (entry.name.starts_with('.')) continue;  // ".", ".." and every dot name
    if (const std::string reason = EntryNameReason(entry.name); !reason.empty()) {
      Refuse(paths::Join(folder, entry.name), reason);
      continue;
    }
    // Tested before is_folder, or a link to a folder would be walked like a real one.
    if (entry.is_link) {
      Refuse(paths::Join(folder, entry.name), platform::kLinkInPack);
      continue;
    }
    if (entry.is_folder) {
      // Names the folder being walked, not the sub-folder, and only down the chain of
      // first-met sub-folders.
      if (folder_line_) progress_.AddToLog(paths::AddBackslash(places_.ide_folder) + paths::AddBackslash(folder));
      CopyItemDir(paths::Join(folder, entry.name));
      // Cleared only after the recursion, so the first sub-folder's own first sub-folder still
      // finds it set. With A holding B\C and then D, the lines for A and A\B are logged and D adds
      // none.
      folder_line_ = false;
    } else {
      CopyItemFile(folder, entry.name, /*quiet=*/true);
    }
  }
}

void ItemCopier::RequireLanguageFolder(const std::string& name) const {
  if (NamesDevice(name))
    throw FileError(std::string("Cannot create the language folder: the language file name \"")
                        .append(places_.language_file_name)
                        .append("\" gives the folder name \"")
                        .append(name)
                        .append("\", which names a device"));
  // Checked again with the language folder added, since the longer path may no longer take a name.
  RequireJoinable(paths::Join(places_.ide_folder, name));
}

void ItemCopier::RequireJoinable(const std::string& folder) const {
  if (!paths::JoinKeepsFolder(folder))
    throw FileError(std::string("Cannot copy into \"").append(folder).append("\": the path is too long"));
}

bool ItemCopier::EnsureFolder(const std::string& below_ide_folder) {
  const platform::PathBelow folder{places_.ide_folder, below_ide_folder};
  const std::string path = folder.Full();
  // Only folders that were made are remembered, so one behind a link is tried and refused again
  // for each file.
  if (ensured_folders_.contains(path)) return true;
  if (path.empty())
    throw FileError("Cannot create the language folder: the IDE folder is empty and the language file name \"" +
                    places_.language_file_name + "\" gives no folder name");
  const platform::Status made = fs_.ForceDirectories(folder);
  if (made.link_refused()) {
    RefuseLink(made);
    return false;
  }
  // Thrown rather than counted, so it also ends the item's remaining lines.
  if (!made.ok()) throw FileError(made.message());
  ensured_folders_.insert(path);
  return true;
}

// The key is in upper case, so spellings that differ only in case count as one link. insert tells
// whether the link is new, and a repeat is neither logged nor added to the refusal total.
void ItemCopier::RefuseLink(const platform::Status& refused) {
  // Every copy below one link meets it again; the user needs to hear of it once.
  if (refused_links_.insert(text::UpperCase(refused.link())).second) Refuse(refused.link(), refused.message());
}

void ItemCopier::Refuse(const std::string& what, const std::string& reason) {
  // A refusal leaves the failed-copy counts alone.
  ++total_refused_;
  progress_.LogFailure(std::string("Refused \"").append(what).append("\": ").append(reason));
}

void ItemCopier::CopyFailed(const std::string& line) {
  ++failed_in_item_;
  ++total_failed_;
  progress_.LogFailure("Copy failed: " + line);
}
