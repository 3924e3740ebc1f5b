#include "install/record/entry_at_path.h"

#include "common/paths.h"
#include "common/text.h"

core::Result<std::optional<platform::DirEntry>> FindEntry(platform::Platform& fs, const platform::PathBelow& path) {
  // The folder is listed whole: a search for the name itself would take a ":" in it, which
  // the core keeps in a name, for the start of a drive or a stream.
  const size_t separator = path.rest.rfind('\\');
  const std::string name = path.rest.substr(separator == std::string::npos ? 0 : separator + 1);
  const platform::PathBelow folder{path.root, separator == std::string::npos ? "" : path.rest.substr(0, separator)};
  auto found = fs.FindFiles(paths::Join(folder.Full(), "*.*"), platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) return found.status();
  for (const platform::DirEntry& entry : found.value())
    if (text::EqualsIgnoreCase(entry.name, name)) return std::optional(entry);
  return std::optional<platform::DirEntry>();
}

bool FolderStands(platform::Platform& fs, const platform::PathBelow& path) {
  const auto entry = FindEntry(fs, path);
  return !entry.ok() || (entry.value() && entry.value()->is_folder && !entry.value()->is_link);
}
