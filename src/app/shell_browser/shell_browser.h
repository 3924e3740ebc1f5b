#pragma once
// TShellBrowser: the shell's folder-browse dialog (SHBrowseForFolder) as a component. It
// picks the root of the tree from a domain, turns its options into the dialog's flags,
// centres the dialog, shows its titles, preselects a start
// folder, can show the selection in the dialog's status line, and lets a handler change the
// reported folder and enable or disable OK.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/wizard/shell_item_list.h"

namespace wizard {

// The root of the folder tree.
enum TShellDomain : uint8_t {
  sdDesktop,
  sdPrograms,
  sdControlPanel,
  sdPrinters,
  sdMyDocuments,
  sdFavorites,
  sdStartup,
  sdRecent,
  sdSendTo,
  sdRecycleBin,
  sdStartMenu,
  sdDrives,
  sdNetwork,
  sdNetHood,
  sdFonts,
};

// The shell folder (CSIDL_...) that stands for a domain.
int ShellDomainCsidl(TShellDomain domain);

// Scoped, as the option names carry no prefix of their own.
enum class TBrowseOptions : uint8_t {
  FileSystemDirsOnly,
  DontGoBelowDomain,
  IncludeStatusText,
  ReturnSFAncestors,
  BrowseComputers,
  BrowsePrinters,
  BrowseFiles,
};

// A set of options in one byte, bit n standing for the option of ordinal n.
class TBrowseOptionSet {
 public:
  constexpr TBrowseOptionSet() = default;
  constexpr TBrowseOptionSet(std::initializer_list<TBrowseOptions> options) {
    for (TBrowseOptions o : options) bits_ |= Bit(o);
  }
  constexpr bool Contains(TBrowseOptions option) const { return (bits_ & Bit(option)) != 0; }
  bool operator==(const TBrowseOptionSet&) const = default;

 private:
  static constexpr uint8_t Bit(TBrowseOptions o) { return static_cast<uint8_t>(1u << static_cast<unsigned>(o)); }
  uint8_t bits_ = 0;
};

class TShellBrowser;

// Called on every change of the selection with the new folder's path (empty for items
// without one). The handler may change NewFolder (the status line shows the changed text);
// Accept enters true, and false on return disables OK for this selection.
using TBrowseSelectionChanged = std::function<void(TShellBrowser& sender, std::string& NewFolder, bool& Accept)>;

class TShellBrowser {
 public:
  std::string LabelTitle;  // the text above the tree
  bool Centred = true;
  std::string WindowTitle;     // the dialog's caption
  std::string StartDirectory;  // selected when the dialog opens; empty: no preselection
  TShellDomain Domain = sdDesktop;
  TBrowseOptionSet Options{TBrowseOptions::FileSystemDirsOnly};
  TBrowseSelectionChanged OnSelectionChanged;

  // The folder chosen by the last Execute; empty after a cancel or an item without a path.
  // Read-only: the result belongs to Execute alone.
  const std::string& FolderPath() const { return folder_path_; }
  // The system image-list index of the item the last Execute got.
  int ImageIndex() const { return image_index_; }

  // Shows the dialog modally, owned by owner (the application's main window). True when a
  // folder with a file-system path was chosen; FolderPath and ImageIndex then describe it.
  // The status line measures text in owner's font (WM_GETFONT).
  bool Execute(HWND owner);

  // The item list of the Domain folder; none for sdDesktop or when the shell lacks it.
  ShellItemList RootItemList(HWND owner) const;
  // Options as the dialog's flag word (BIF_...).
  UINT BrowseFlags() const;
  // The window that owns the dialog while Execute runs; none otherwise.
  HWND Owner() const { return owner_; }

 private:
  std::string folder_path_;
  int image_index_ = 0;
  HWND owner_ = nullptr;
};

// The dialog's callback; data is the TShellBrowser running Execute. Always 0.
int CALLBACK BrowseCallback(HWND dialog, UINT notification, LPARAM parameter, LPARAM data);
// Centres window on the primary screen.
void CentreWindow(HWND window);
// Sends path to the dialog's status line when the browser shows one, shortened with "..."
// to the width of the status control when that control is there and visible.
void ShowStatusText(const TShellBrowser& browser, HWND dialog, const std::string& path);

}  // namespace wizard
