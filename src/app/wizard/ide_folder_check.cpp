/*
 * Judges a folder by a single listing of its direct entries and words the question for one that
 * fails. LookAt sorts the folder into one of three looks, and the two that fail differ only in the
 * reason given to the user.
 */
#include "app/wizard/ide_folder_check.h"

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"

namespace wizard {

namespace {

enum class FolderLook { Morvane, Missing, Foreign };

FolderLook LookAt(const std::string& folder, platform::Platform& fs) {
  const auto found = fs.FindFiles(paths::Join(folder, "*"), platform::SearchMask::FoldersAndFiles);
  // An existing folder lists "." at least; a search that fails shows nothing either.
  if (!found.ok() || found.value().empty()) return FolderLook::Missing;
  for (const platform::DirEntry& entry : found.value()) {
    // The kind of entry counts as well as the name: a folder called Morvane.exe or a file called
    // Preferences proves nothing. Case is ignored, and either sign is enough.
    const bool program = !entry.is_folder && text::EqualsIgnoreCase(entry.name, "Morvane.exe");
    const bool preferences = entry.is_folder && text::EqualsIgnoreCase(entry.name, "Preferences");
    if (program || preferences) return FolderLook::Morvane;
  }
  return FolderLook::Foreign;
}

}  // namespace

std::optional<std::string> NotMorvaneFolderQuestion(const std::string& folder, platform::Platform& fs) {
  const FolderLook look = LookAt(folder, fs);
  if (look == FolderLook::Morvane) return std::nullopt;
  const char* lack =
      look == FolderLook::Missing ? "it does not exist" : "it holds neither Morvane.exe nor a Preferences folder";
  return display::Quoted(folder) + " does not look like a Morvane folder: " + lack +
         ".\r\n\r\nInstall into it anyway?";
}

}  // namespace wizard
