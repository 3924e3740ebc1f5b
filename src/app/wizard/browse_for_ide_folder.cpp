/*
 * Prepares the folder dialog's titles and start folder, runs it and turns its outcome into an
 * optional path.
 */
#include "app/wizard/browse_for_ide_folder.h"

#include "common/paths.h"
#include "common/text.h"

namespace wizard {

std::optional<std::string> BrowseForIdeFolder(TShellBrowser& browser, HWND owner, const TLanguageFile& language,
                                              const std::string& path_edit_text,
                                              const std::string& path_edit_label_caption) {
  // Two lookups in a row: the text Translate returns becomes the key for LookUpTitle, so "Select
  // directory" is sought again as "WT-SELECT DIRECTORY".
  browser.WindowTitle = LookUpTitle(language, language.Translate("", "S-SELECT DIRECTORY", "Select directory"));
  browser.StartDirectory = paths::RemoveBackslash(path_edit_text);
  browser.LabelTitle = LookUpTitle(language, path_edit_label_caption);
  if (!browser.Execute(owner)) return std::nullopt;
  return text::Trim(browser.FolderPath());
}

std::string LookUpTitle(const TLanguageFile& language, const std::string& title) {
  // An empty message counts as a missing one, so a title is not blanked by the language file.
  std::string translated = language.FindMessage("WT-" + text::UpperCase(title));
  return translated.empty() ? title : translated;
}

}  // namespace wizard
