#pragma once
// The browse button of the IDE-folder page: asks for the IDE folder in the folder dialog.

#include <windows.h>

#include <optional>
#include <string>

#include "app/shell_browser/shell_browser.h"
#include "formats/language_file.h"

namespace wizard {

// Runs browser (the form's DirBrowser) with the translated "Select directory" caption, the
// path edit's text without its trailing "\" as start folder and the path edit's label as
// the text above the tree, both titles looked up with LookUpTitle. Returns the text for the
// path edit (the chosen folder, trimmed), or none when the user cancelled or chose an item
// without a path: the edit keeps its text.
//
//   if (auto folder = BrowseForIdeFolder(DirBrowser, hwnd, language, GetText(PathEdit), GetText(PathEditLabel)))
//     SetText(PathEdit, *folder);
std::optional<std::string> BrowseForIdeFolder(TShellBrowser& browser, HWND owner, const TLanguageFile& language,
                                              const std::string& path_edit_text,
                                              const std::string& path_edit_label_caption);

// A dialog title as the language file has it under "WT-" + the title in upper case; the
// title itself when the file has no such message.
std::string LookUpTitle(const TLanguageFile& language, const std::string& title);

}  // namespace wizard
