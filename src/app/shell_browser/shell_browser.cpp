#include "app/wizard/shell_browser.h"

#include <shlobj.h>

#include <iterator>
#include <optional>

#include "app/wizard/shell_functions.h"
#include "app/wizard/window_text_width.h"
#include "common/minimize_name.h"

namespace wizard {

namespace {

// The dialog's status line; not among the shell's public control ids.
constexpr int kStatusTextControlId = 14147;

// By TShellDomain ordinal.
constexpr int kDomainCsidls[] = {
    CSIDL_DESKTOP,   CSIDL_PROGRAMS, CSIDL_CONTROLS, CSIDL_PRINTERS, CSIDL_PERSONAL,
    CSIDL_FAVORITES, CSIDL_STARTUP,  CSIDL_RECENT,   CSIDL_SENDTO,   CSIDL_BITBUCKET,
    CSIDL_STARTMENU, CSIDL_DRIVES,   CSIDL_NETWORK,  CSIDL_NETHOOD,  CSIDL_FONTS,
};
static_assert(std::size(kDomainCsidls) == sdFonts + 1);

// By TBrowseOptions ordinal.
constexpr UINT kOptionFlags[] = {
    BIF_RETURNONLYFSDIRS,  BIF_DONTGOBELOWDOMAIN, BIF_STATUSTEXT,         BIF_RETURNFSANCESTORS,
    BIF_BROWSEFORCOMPUTER, BIF_BROWSEFORPRINTER,  BIF_BROWSEINCLUDEFILES,
};
static_assert(std::size(kOptionFlags) == static_cast<size_t>(TBrowseOptions::BrowseFiles) + 1);

// None for items outside the file system (My Computer, a printer...).
std::optional<std::string> FileSystemPath(PCIDLIST_ABSOLUTE item) {
  char buffer[MAX_PATH] = {};
  const ShellFunctions* shell = Shell();
  if (!shell || !shell->GetPathFromIDList(item, buffer)) return std::nullopt;
  return std::string(buffer);
}

void HandleInitialized(const TShellBrowser& browser, HWND dialog, const std::string& caption) {
  if (browser.Centred) CentreWindow(dialog);
  if (!caption.empty()) SetWindowTextA(dialog, caption.c_str());
  if (!browser.StartDirectory.empty()) {
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(browser.StartDirectory.c_str()));
  }
}

void HandleSelectionChanged(TShellBrowser& browser, HWND dialog, PCIDLIST_ABSOLUTE selection) {
  bool accept = true;
  std::string new_folder = FileSystemPath(selection).value_or("");
  if (browser.OnSelectionChanged) browser.OnSelectionChanged(browser, new_folder, accept);
  ShowStatusText(browser, dialog, new_folder);
  SendMessageA(dialog, BFFM_ENABLEOK, 0, accept ? 1 : 0);
}

}  // namespace

int ShellDomainCsidl(TShellDomain domain) { return kDomainCsidls[domain]; }

UINT TShellBrowser::BrowseFlags() const {
  UINT flags = 0;
  for (size_t i = 0; i < std::size(kOptionFlags); ++i) {
    if (Options.Contains(static_cast<TBrowseOptions>(i))) flags |= kOptionFlags[i];
  }
  return flags;
}

ShellItemList TShellBrowser::RootItemList(HWND owner) const {
  if (Domain == sdDesktop) return {};
  ShellAllocator allocator = ShellAllocator::Acquire();
  PIDLIST_ABSOLUTE root = nullptr;
  // An allocator means the shell is there.
  if (!allocator || FAILED(Shell()->GetSpecialFolderLocation(owner, ShellDomainCsidl(Domain), &root))) return {};
  return ShellItemList(root, std::move(allocator));
}

bool TShellBrowser::Execute(HWND owner) {
  ShellAllocator allocator = ShellAllocator::Acquire();
  if (!allocator) return false;

  // The callback reads the owner while the dialog runs; it is nobody's after that.
  struct OwnerWhileRunning {
    TShellBrowser& browser;
    OwnerWhileRunning(TShellBrowser& b, HWND owner) : browser(b) { browser.owner_ = owner; }
    ~OwnerWhileRunning() { browser.owner_ = nullptr; }
  } running(*this, owner);

  const ShellItemList root = RootItemList(owner);
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pidlRoot = root.get();
  info.lpszTitle = LabelTitle.c_str();
  info.ulFlags = BrowseFlags();
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(this);

  const ShellItemList chosen(Shell()->BrowseForFolder(&info), allocator);
  if (!chosen) {
    folder_path_.clear();
    return false;
  }
  const std::optional<std::string> path = FileSystemPath(chosen.get());
  folder_path_ = path.value_or("");
  image_index_ = info.iImage;
  return path.has_value();
}

int CALLBACK BrowseCallback(HWND dialog, UINT notification, LPARAM parameter, LPARAM data) {
  auto& browser = *reinterpret_cast<TShellBrowser*>(data);
  switch (notification) {
    case BFFM_INITIALIZED:
      HandleInitialized(browser, dialog, browser.WindowTitle);
      break;
    case BFFM_SELCHANGED:
      HandleSelectionChanged(browser, dialog, reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter));
      break;
    default:
      break;
  }
  return 0;
}

void CentreWindow(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowStatusText(const TShellBrowser& browser, HWND dialog, const std::string& path) {
  if (!browser.Options.Contains(TBrowseOptions::IncludeStatusText)) return;
  std::string shown = path;
  const HWND status = GetDlgItem(dialog, kStatusTextControlId);
  if (status && IsWindowVisible(status)) {
    RECT r{};
    GetWindowRect(status, &r);
    const HWND owner = browser.Owner();
    shown = paths::MinimizeName(path, r.right - r.left,
                                [owner](std::string_view t) { return WindowTextWidth(owner, t); });
  }
  SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(shown.c_str()));
}

}  // namespace wizard
