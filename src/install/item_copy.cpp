#include "install/item_copy.h"

#include <utility>

#include "common/file_error.h"
#include "common/paths.h"
#include "install/item_spec.h"

std::string LanguageFolderName(std::string_view language_file_name) {
  return std::string(language_file_name.substr(0, language_file_name.find('.')));
}

ItemCopier::ItemCopier(CopyPlaces places, ProgressSink& progress, platform::Platform& fs)
    : places_(std::move(places)), progress_(progress), fs_(fs) {}

void ItemCopier::InstallItem(std::string_view specification, bool into_language_folder) {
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
  std::string target;
  RequireJoinable(places_.ide_folder);
  if (into_language_folder_) {
    const std::string language_folder = LanguageFolder();
    RequireJoinable(language_folder);
    EnsureFolder(language_folder);
    EnsureFolder(paths::AddBackslash(language_folder) + paths::ExtractFilePath(relative));
    target = paths::Join(language_folder, relative);
  } else {
    target = paths::Join(places_.ide_folder, relative);
  }
  if (!quiet) progress_.AddToLog(target);
  const platform::Status copied = fs_.CopyFile(places_.data_path + relative, target);
  ++copy_count_;
  // The target's line already stands in file mode; in folder mode the failure names it.
  if (!copied.ok()) CopyFailed(quiet ? target + " - " + copied.message() : copied.message());
}

void ItemCopier::CopyItemDir(const std::string& folder) {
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
    if (entry.is_folder) {
      // Names the folder being walked, not the sub-folder, and only down the chain of
      // first-met sub-folders.
      if (folder_line_) progress_.AddToLog(paths::AddBackslash(places_.ide_folder) + paths::AddBackslash(folder));
      CopyItemDir(paths::Join(folder, entry.name));
      folder_line_ = false;
    } else {
      CopyItemFile(folder, entry.name, /*quiet=*/true);
    }
  }
}

std::string ItemCopier::LanguageFolder() const {
  const std::string name = LanguageFolderName(places_.language_file_name);
  if (NamesDevice(name))
    throw FileError(std::string("Cannot create the language folder: the language file name \"")
                        .append(places_.language_file_name)
                        .append("\" gives the folder name \"")
                        .append(name)
                        .append("\", which names a device"));
  return paths::Join(places_.ide_folder, name);
}

void ItemCopier::RequireJoinable(const std::string& folder) const {
  if (!paths::JoinKeepsFolder(folder))
    throw FileError(std::string("Cannot copy into \"").append(folder).append("\": the path is too long"));
}

void ItemCopier::EnsureFolder(const std::string& folder) {
  if (ensured_folders_.contains(folder)) return;
  if (folder.empty())
    throw FileError("Cannot create the language folder: the IDE folder is empty and the language file name \"" +
                    places_.language_file_name + "\" gives no folder name");
  if (const platform::Status made = fs_.ForceDirectories(folder); !made.ok()) throw FileError(made.message());
  ensured_folders_.insert(folder);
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
