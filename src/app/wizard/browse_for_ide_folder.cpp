#include "app/wizard/browse_for_ide_folder.h"

#include "common/paths.h"
#include "common/text.h"
#include "formats/language_file.h"

namespace wizard {

std::optional<std::string> BrowseForIdeFolder(TShellBrowser& browser, HWND owner, const std::string& path_edit_text,
                                              const std::string& path_edit_label_caption) {
  browser.WindowTitle = Translate("", "S-SELECT DIRECTORY", "Select directory");
  browser.StartDirectory = paths::RemoveBackslash(path_edit_text);
  browser.LabelTitle = path_edit_label_caption;
  if (!browser.Execute(owner)) return std::nullopt;
  return text::Trim(browser.FolderPath());
}

}  // namespace wizard
