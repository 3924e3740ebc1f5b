#pragma once
// The browse button of the IDE-folder page: asks for the IDE folder in the folder dialog.

#include <windows.h>

#include <optional>
#include <string>

#include "app/wizard/shell_browser.h"

namespace wizard {

// Runs browser (the form's DirBrowser) with the translated "Select directory" caption, the
// path edit's text without its trailing "\" as start folder and the path edit's label as
// the text above the tree. Returns the text for the path edit (the chosen folder, trimmed),
// or none when the user cancelled or chose an item without a path: the edit keeps its text.
//
//   if (auto folder = BrowseForIdeFolder(DirBrowser, hwnd, GetText(PathEdit), GetText(PathEditLabel)))
//     SetText(PathEdit, *folder);
std::optional<std::string> BrowseForIdeFolder(TShellBrowser& browser, HWND owner, const std::string& path_edit_text,
                                              const std::string& path_edit_label_caption);

}  // namespace wizard
