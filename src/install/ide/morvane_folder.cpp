/*
 * Lists the folder's direct entries once and judges it by their names and kinds alone, opening no
 * file; an empty string is the passing answer, any other is a reason to show.
 */
#include "install/ide/morvane_folder.h"

#include <vector>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"

namespace {

// The kind must match as well as the name: a folder called Morvane.exe or a file called
// Preferences does not count.
bool HoldsMorvane(const std::vector<platform::DirEntry>& entries) {
  for (const platform::DirEntry& entry : entries) {
    const bool program = !entry.is_folder && text::EqualsIgnoreCase(entry.name, "Morvane.exe");
    const bool preferences = entry.is_folder && text::EqualsIgnoreCase(entry.name, "Preferences");
    if (program || preferences) return true;
  }
  return false;
}

}  // namespace

std::string NotMorvaneFolderReason(const std::string& folder, platform::Platform& fs) {
  const auto found = fs.FindFiles(paths::Join(folder, "*"), platform::SearchMask::FoldersAndFiles);
  const std::string named = display::Quoted(folder) + " does not look like a Morvane folder: ";
  if (!found.ok()) return named + found.message();
  // An existing folder lists "." at least.
  if (found.value().empty()) return named + "it does not exist";
  if (HoldsMorvane(found.value())) return {};
  return named + "it holds neither Morvane.exe nor a Preferences folder";
}
