#include "app/shell_browser/shell_browser.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/window/window_class.h"
#include "app/window/window_text.h"
#include "app/wizard/browse_for_ide_folder.h"
#include "common/text.h"
#include "formats/language_file.h"
#include "support/temp_dir.h"

namespace wizard {
namespace {

// ---- language file ------------------------------------------------------------------------

// A plain language file with one message entry "key" whose translation is "translation".
std::string MessageEntry(const std::string& key, const std::string& translation) {
  // Lines for ComponentName, Kind, SourceText and Translation; no line for the other fields.
  return "||0000010100010000010000\r\n" + key + "\r\nMessage\r\nsource\r\n" + translation + "\r\n";
}

TLanguageFile PlainLanguageFile(std::string plain_bytes) {
  TLanguageFile language;
  language.LoadFromBuffer(std::move(plain_bytes), /*scrambled=*/false);
  return language;
}

// ---- a window that stands in for the dialog and records what it is sent ---------------------

struct SentMessage {
  UINT message;
  WPARAM wparam;
  std::string text;  // BFFM_SETSTATUSTEXTA and BFFM_SETSELECTIONA
  LPARAM lparam;     // BFFM_ENABLEOK
};
std::vector<SentMessage> sent;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case BFFM_SETSTATUSTEXTA:
    case BFFM_SETSELECTIONA:
      sent.push_back({message, wparam, reinterpret_cast<const char*>(lparam), 0});
      return 0;
    case BFFM_ENABLEOK:
      sent.push_back({message, wparam, "", lparam});
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

class ProbeDialog {
 public:
  ProbeDialog(int width, int height) {
    RegisterWindowClass({.name = "ShellBrowserProbe", .procedure = ProbeProc});
    window_ = CreateWindowExA(0, "ShellBrowserProbe", "probe", WS_POPUP, 7, 9, width, height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // Shown, as the dialog is; shown only after its creation, as under Wine a window
    // created visible takes seconds to destroy when no window manager runs.
    ShowWindow(window_, SW_SHOWNA);
    sent.clear();
  }
  ~ProbeDialog() { DestroyWindow(window_); }
  ProbeDialog(const ProbeDialog&) = delete;
  ProbeDialog& operator=(const ProbeDialog&) = delete;

  HWND get() const { return window_; }
  RECT Rect() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
  }

 private:
  HWND window_ = nullptr;
};

std::vector<SentMessage> SentOf(UINT message) {
  std::vector<SentMessage> of;
  for (const SentMessage& m : sent) {
    if (m.message == message) of.push_back(m);
  }
  return of;
}

int Notify(TShellBrowser& browser, HWND dialog, UINT notification, LPARAM parameter = 0) {
  return BrowseCallback(dialog, notification, parameter, reinterpret_cast<LPARAM>(&browser));
}

ShellItemList ItemOfPath(const std::string& path) {
  return ShellItemList(ILCreateFromPathA(path.c_str()), ShellAllocator::Acquire());
}

// ---- component properties -----------------------------------------------------------------

TEST(ShellBrowser, StartsWithTheDefaults) {
  const TShellBrowser b;
  EXPECT_EQ(b.LabelTitle, "");
  EXPECT_EQ(b.FolderPath(), "");
  EXPECT_EQ(b.WindowTitle, "");
  EXPECT_EQ(b.StartDirectory, "");
}

TEST(ShellBrowser, RootsTheTreeAtMyComputer) {
  const ShellItemList root = TShellBrowser::RootItemList(nullptr);
  ASSERT_TRUE(root);
  PIDLIST_ABSOLUTE drives = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
  EXPECT_TRUE(ILIsEqual(root.get(), drives));
  ILFree(drives);
  char path[MAX_PATH] = {};
  EXPECT_FALSE(SHGetPathFromIDListA(root.get(), path)) << "My Computer has no file-system path";
}

// ---- titles --------------------------------------------------------------------------------

TEST(ShellBrowserTitle, IsTheTitleItselfWithAnEmptyLanguageFile) {
  const TLanguageFile empty;
  EXPECT_EQ(LookUpTitle(empty, "Select directory"), "Select directory");
  EXPECT_EQ(LookUpTitle(empty, ""), "");
}

TEST(ShellBrowserTitle, ComesFromTheWindowTitleMessageOfTheLanguageFile) {
  const TLanguageFile language =
      PlainLanguageFile(MessageEntry("WT-SELECT DIRECTORY", "Verzeichnis waehlen") + MessageEntry("WT-EMPTY", ""));
  EXPECT_EQ(LookUpTitle(language, "Select directory"), "Verzeichnis waehlen");
  EXPECT_EQ(LookUpTitle(language, "Other title"), "Other title");
  // A message whose translation is empty answers with its source text.
  EXPECT_EQ(LookUpTitle(language, "empty"), "source");
}

// ---- the callback, on a stand-in dialog ----------------------------------------------------

TEST(ShellBrowserCallback, PreparesTheDialogWhenItIsReady) {
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* window_title;
    const char* start_directory;
    int width;
    const char* caption;  // of the dialog afterwards
    int left;             // of the dialog afterwards
  };
  const Case cases[] = {
      {"Pick one", "C:\\tools", 300, "Pick one", (screen_w - 300) / 2},
      {"", "", 300, "probe", (screen_w - 300) / 2},
      // Wider than the screen by an odd amount: the division truncates toward zero.
      {"", "", screen_w + 5, "probe", -2},
  };
  for (const Case& c : cases) {
    ProbeDialog dialog(c.width, 200);
    TShellBrowser b;
    b.WindowTitle = c.window_title;
    b.StartDirectory = c.start_directory;
    EXPECT_EQ(Notify(b, dialog.get(), BFFM_INITIALIZED), 0);
    EXPECT_EQ(WindowText(dialog.get()), c.caption);
    EXPECT_EQ(dialog.Rect().left, c.left) << c.width;
    EXPECT_EQ(dialog.Rect().top, (screen_h - 200) / 2);
    const auto selections = SentOf(BFFM_SETSELECTIONA);
    if (*c.start_directory) {
      ASSERT_EQ(selections.size(), 1u);
      EXPECT_EQ(selections[0].wparam, 1u);
      EXPECT_EQ(selections[0].text, c.start_directory);
    } else {
      EXPECT_TRUE(selections.empty());
    }
  }
}

TEST(ShellBrowserCallback, KeepsOkEnabledForEverySelectionAndSendsNoStatus) {
  const testing_support::TempDir temp;
  temp.MakeDir("IDE");
  const ShellItemList folder = ItemOfPath(temp.core("IDE"));
  const ShellItemList without_path = TShellBrowser::RootItemList(nullptr);
  for (const ShellItemList* item : {&folder, &without_path}) {
    ASSERT_TRUE(*item);
    ProbeDialog dialog(300, 200);
    TShellBrowser b;

    EXPECT_EQ(Notify(b, dialog.get(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item->get())), 0);

    EXPECT_TRUE(SentOf(BFFM_SETSTATUSTEXTA).empty());
    const auto enable = SentOf(BFFM_ENABLEOK);
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_EQ(enable[0].lparam, 1);
  }
}

// ---- the real dialog -----------------------------------------------------------------------

// The shell's dialog is a dialog box of this thread; the drivers find it that way.
HWND DialogOfThisThread() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM out) {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) != "#32770") return TRUE;
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string ItemName(HWND tree, HTREEITEM item) {
  char name[MAX_PATH] = {};
  TVITEMA info{};
  info.mask = TVIF_TEXT;
  info.hItem = item;
  info.pszText = name;
  info.cchTextMax = sizeof name;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
  return name;
}

// Watches the dialog's tree while the dialog runs (a timer of this thread, which the
// dialog's own message loop serves) and presses a dialog button once the tree has selected
// the start folder, the folder named start_name, noting the dialog's caption then. With
// to_root it first moves the selection from the start folder to the tree's root, My
// Computer, an item without a path, and presses there.
class PressWhenSelected {
 public:
  PressWhenSelected(int button, std::string start_name, bool to_root)
      : button_(button), start_name_(std::move(start_name)), to_root_(to_root) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 50, Poll);
  }
  ~PressWhenSelected() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  PressWhenSelected(const PressWhenSelected&) = delete;
  PressWhenSelected& operator=(const PressWhenSelected&) = delete;

  bool pressed() const { return pressed_; }
  const std::string& caption() const { return caption_; }

 private:
  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    if (current_) current_->Step();
  }

  void Step() {
    if (pressed_) return;
    const HWND dialog = DialogOfThisThread();
    const HWND tree = dialog ? FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr) : nullptr;
    const HTREEITEM selected = tree ? TreeView_GetSelection(tree) : nullptr;
    if (!selected) return;
    const bool at_start = text::EqualsIgnoreCase(ItemName(tree, selected), start_name_);
    if (to_root_ && !moved_to_root_) {
      if (at_start) moved_to_root_ = TreeView_SelectItem(tree, TreeView_GetRoot(tree)) != FALSE;
      return;
    }
    if (to_root_ ? selected != TreeView_GetRoot(tree) : !at_start) return;
    caption_ = WindowText(dialog);
    pressed_ = PostMessageA(dialog, WM_COMMAND, button_, 0) != 0;
  }

  static inline PressWhenSelected* current_ = nullptr;
  int button_;
  std::string start_name_;
  bool to_root_;
  UINT_PTR timer_ = 0;
  bool moved_to_root_ = false;
  bool pressed_ = false;
  std::string caption_;
};

// Cancels a dialog that never reaches the selection a test waits for, so that the test fails
// instead of hanging.
class DialogWatchdog {
 public:
  DialogWatchdog() : timer_(SetTimer(nullptr, 0, 30000, CancelDialog)) {}
  ~DialogWatchdog() { KillTimer(nullptr, timer_); }
  DialogWatchdog(const DialogWatchdog&) = delete;
  DialogWatchdog& operator=(const DialogWatchdog&) = delete;

 private:
  static void CALLBACK CancelDialog(HWND, UINT, UINT_PTR, DWORD) {
    PostMessageA(DialogOfThisThread(), WM_COMMAND, IDCANCEL, 0);
  }
  UINT_PTR timer_;
};

// Wine finds the start folder in the tree by comparing item lists, which carry each folder's
// last access time; the first listing of a folder changed since it was last read moves that
// time and breaks the match. Listing the folders along the path once keeps them still, as long
// as nothing else changes them: the tests run beside others that make folders in the temporary
// folder at any moment, so the start folder lives below the drive's root instead.
void ListFoldersAlong(std::filesystem::path folder) {
  for (; folder.has_relative_path(); folder = folder.parent_path()) {
    const std::filesystem::directory_iterator listing(folder);
  }
}

class ShellBrowserDialog : public testing::Test {
 protected:
  ShellBrowserDialog() : temp_(std::filesystem::temp_directory_path().root_path()) {
    temp_.MakeDir("IDE");
    ListFoldersAlong(temp_.native() / "IDE");
  }
  const testing_support::TempDir temp_;
  const std::string folder_ = temp_.core("IDE");
  const DialogWatchdog watchdog_;
};

TEST_F(ShellBrowserDialog, BrowseButtonPutsThePreselectedFolderIntoThePathEdit) {
  TShellBrowser b;
  const PressWhenSelected ok(IDOK, "IDE", false);
  const TLanguageFile language =
      PlainLanguageFile(MessageEntry("S-SELECT DIRECTORY", "Ordner") + MessageEntry("WT-ORDNER", "Ordner waehlen") +
                        MessageEntry("WT-IDE FOLDER:", "IDE-Ordner:"));

  const std::optional<std::string> chosen = BrowseForIdeFolder(b, nullptr, language, folder_ + "\\", "IDE folder:");

  EXPECT_TRUE(ok.pressed());
  EXPECT_EQ(ok.caption(), "Ordner waehlen");
  EXPECT_EQ(b.StartDirectory, folder_);
  EXPECT_EQ(b.LabelTitle, "IDE-Ordner:");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(text::EqualsIgnoreCase(*chosen, folder_)) << *chosen;
  EXPECT_EQ(b.FolderPath(), *chosen);
}

TEST_F(ShellBrowserDialog, EmptiesTheFolderOnCancelAndForAnItemWithoutPath) {
  struct Case {
    int button;
    bool to_root;
  };
  const Case cases[] = {{IDCANCEL, false}, {IDOK, true}};
  for (const Case& c : cases) {
    TShellBrowser b;
    b.StartDirectory = folder_;
    {
      const PressWhenSelected ok(IDOK, "IDE", false);
      ASSERT_TRUE(b.Execute(nullptr));
      ASSERT_NE(b.FolderPath(), "");
    }
    const PressWhenSelected press(c.button, "IDE", c.to_root);
    EXPECT_FALSE(b.Execute(nullptr)) << c.button;
    EXPECT_TRUE(press.pressed()) << c.button;
    EXPECT_EQ(b.FolderPath(), "") << c.button;
  }
}

// The calling thread's apartment, asked of ole32 as the product loads it: the tests link
// no COM either.
HRESULT ApartmentOfThisThread(APTTYPE& type) {
  using GetApartmentTypeFn = HRESULT(WINAPI*)(APTTYPE*, APTTYPEQUALIFIER*);
  HMODULE ole32 = LoadLibraryA("ole32.dll");
  const auto get = reinterpret_cast<GetApartmentTypeFn>(
      reinterpret_cast<void*>(ole32 ? GetProcAddress(ole32, "CoGetApartmentType") : nullptr));
  APTTYPEQUALIFIER qualifier;
  return get ? get(&type, &qualifier) : E_NOTIMPL;
}

// The dialog sets up COM for itself, on the thread that shows it: a thread of its own here,
// which no earlier test has set up.
TEST_F(ShellBrowserDialog, EntersAnApartmentOfItsThreadBeforeItOpens) {
  APTTYPE before = APTTYPE_CURRENT;
  APTTYPE after = APTTYPE_CURRENT;
  HRESULT before_result = S_OK;
  HRESULT after_result = S_OK;
  bool chosen = false;
  std::thread([&] {
    before_result = ApartmentOfThisThread(before);
    const DialogWatchdog watchdog;
    const PressWhenSelected ok(IDOK, "IDE", false);
    TShellBrowser b;
    b.StartDirectory = folder_;
    chosen = b.Execute(nullptr);
    after_result = ApartmentOfThisThread(after);
  }).join();
  ASSERT_EQ(S_OK, after_result);
  EXPECT_EQ(CO_E_NOTINITIALIZED, before_result);
  EXPECT_TRUE(chosen);
  EXPECT_TRUE(after == APTTYPE_STA || after == APTTYPE_MAINSTA) << after;
}

}  // namespace
}  // namespace wizard
