#pragma once
// TShellBrowser: the shell's folder-browse dialog (SHBrowseForFolder) as a component. It
// shows the folders below My Computer, returns file-system folders only, centres the
// dialog on the screen, shows the titles it is given and preselects a start folder.

#include <windows.h>

#include <string>

#include "app/shell_browser/shell_item_list.h"

namespace wizard {

class TShellBrowser {
 public:
  std::string LabelTitle;      // the text above the tree
  std::string WindowTitle;     // the dialog's caption; empty: the shell's own
  std::string StartDirectory;  // selected when the dialog opens; empty: no preselection

  // The folder chosen by the last Execute; empty after a cancel or an item without a path.
  // Read-only: the result belongs to Execute alone.
  const std::string& FolderPath() const { return folder_path_; }

  // Shows the dialog modally, owned by owner (the application's main window). True when a
  // folder with a file-system path was chosen; FolderPath then names it.
  bool Execute(HWND owner);

  // The item list of My Computer, the root of the tree; none when the shell lacks it.
  static ShellItemList RootItemList(HWND owner);

 private:
  std::string folder_path_;
};

// The dialog's callback; data is the TShellBrowser running Execute. Always 0. Every
// selection leaves OK enabled, an item without a path too: Execute then answers false.
int CALLBACK BrowseCallback(HWND dialog, UINT notification, LPARAM parameter, LPARAM data);

}  // namespace wizard
