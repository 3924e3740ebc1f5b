/*
 * Runs the shell's folder dialog and turns the chosen item into a path. Execute enters the
 * apartment, takes the allocator, builds the root list and hands itself to BrowseCallback through
 * lParam; the callback then places and fills the dialog while the shell's call is still running.
 * Both item lists are freed by their owners when Execute returns.
 */
#include "app/shell_browser/shell_browser.h"

#include <shlobj.h>

#include <optional>

#include "app/shell_browser/com_apartment.h"
#include "app/shell_browser/shell_functions.h"

namespace wizard {

namespace {

// None for items outside the file system (My Computer, a printer...).
std::optional<std::string> FileSystemPath(PCIDLIST_ABSOLUTE item) {
  // SHGetPathFromIDListA is not told the buffer's size and expects at least MAX_PATH characters.
  char buffer[MAX_PATH] = {};
  const ShellFunctions* shell = Shell();
  if (!shell || !shell->GetPathFromIDList(item, buffer)) return std::nullopt;
  return std::string(buffer);
}

// On the primary screen.
void CentreWindow(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HandleInitialized(const TShellBrowser& browser, HWND dialog) {
  CentreWindow(dialog);
  if (!browser.WindowTitle.empty()) SetWindowTextA(dialog, browser.WindowTitle.c_str());
  if (!browser.StartDirectory.empty()) {
    // TRUE says that lParam is a path string; FALSE would mean an item list.
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(browser.StartDirectory.c_str()));
  }
}

}  // namespace

ShellItemList TShellBrowser::RootItemList(HWND owner) {
  ShellAllocator allocator = ShellAllocator::Acquire();
  PIDLIST_ABSOLUTE root = nullptr;
  // An allocator means the shell is there.
  if (!allocator || FAILED(Shell()->GetSpecialFolderLocation(owner, CSIDL_DRIVES, &root))) return {};
  return ShellItemList(root, std::move(allocator));
}

bool TShellBrowser::Execute(HWND owner) {
  EnterComApartment();
  ShellAllocator allocator = ShellAllocator::Acquire();
  if (!allocator) return false;

  // When this is empty, pidlRoot below is null and the shell starts the tree at the desktop.
  const ShellItemList root = RootItemList(owner);
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pidlRoot = root.get();
  info.lpszTitle = LabelTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(this);

  // Null after a cancel. The allocator is copied, which adds a reference, so this list and the
  // root each release their own.
  const ShellItemList chosen(Shell()->BrowseForFolder(&info), allocator);
  if (!chosen) {
    folder_path_.clear();
    return false;
  }
  const std::optional<std::string> path = FileSystemPath(chosen.get());
  // An item without a path also clears the folder of an earlier run, so FolderPath never disagrees
  // with the answer returned here.
  folder_path_ = path.value_or("");
  return path.has_value();
}

int CALLBACK BrowseCallback(HWND dialog, UINT notification, LPARAM, LPARAM data) {
  const auto& browser = *reinterpret_cast<const TShellBrowser*>(data);
  switch (notification) {
    case BFFM_INITIALIZED:
      HandleInitialized(browser, dialog);
      break;
    case BFFM_SELCHANGED:
      // The shell reads the enable flag from lParam, so the 1 belongs there and not in wParam.
      SendMessageA(dialog, BFFM_ENABLEOK, 0, 1);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace wizard
