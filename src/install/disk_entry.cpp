/*
 * Finds what stands at a path by searching for its full name and taking the entry whose name
 * matches without regard to case; FolderStands judges that entry.
 */
#include "install/disk_entry.h"

#include "common/paths.h"
#include "common/text.h"

platform::Result<std::optional<platform::DirEntry>> FindEntry(platform::Platform& fs, const platform::PathBelow& path) {
  const std::string full = path.Full();
  const std::string name = paths::ExtractFileName(full);
  auto found = fs.FindFiles(full, platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) return found.status();
  for (const platform::DirEntry& entry : found.value())
    if (text::EqualsIgnoreCase(entry.name, name)) return std::optional(entry);
  return std::optional<platform::DirEntry>();
}

bool FolderStands(platform::Platform& fs, const platform::PathBelow& path) {
  const auto entry = FindEntry(fs, path);
  // A failed search counts as standing, so false means missing, a file or a link.
  return !entry.ok() || (entry.value() && entry.value()->is_folder && !entry.value()->is_link);
}
