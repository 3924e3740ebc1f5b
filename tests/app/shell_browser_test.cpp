#include "app/wizard/shell_browser.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/wizard/browse_for_ide_folder.h"
#include "common/text.h"
#include "formats/language_file.h"
#include "support/temp_dir.h"

namespace wizard {
namespace {

using Opt = TBrowseOptions;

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
    static const ATOM kClass = [] {
      WNDCLASSA c{};
      c.lpfnWndProc = ProbeProc;
      c.hInstance = GetModuleHandleA(nullptr);
      c.lpszClassName = "ShellBrowserProbe";
      return RegisterClassA(&c);
    }();
    window_ = CreateWindowExA(0, MAKEINTATOM(kClass), "probe", WS_POPUP, 7, 9, width, height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // Shown, as a control only counts as visible inside a visible window; shown only after
    // its creation, as under Wine a window created visible takes seconds to destroy when no
    // window manager runs.
    ShowWindow(window_, SW_SHOWNA);
    sent.clear();
  }
  ~ProbeDialog() { DestroyWindow(window_); }
  ProbeDialog(const ProbeDialog&) = delete;
  ProbeDialog& operator=(const ProbeDialog&) = delete;

  HWND get() const { return window_; }
  // A status control as the shell's dialog has it, the given width wide.
  void AddStatusControl(int width, bool visible) {
    CreateWindowExA(0, "STATIC", "", WS_CHILD | (visible ? WS_VISIBLE : 0), 0, 0, width, 16, window_,
                    reinterpret_cast<HMENU>(14147), GetModuleHandleA(nullptr), nullptr);
  }
  std::string Caption() const {
    char buffer[256] = {};
    GetWindowTextA(window_, buffer, sizeof buffer);
    return buffer;
  }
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
  EXPECT_TRUE(b.Centred);
  EXPECT_EQ(b.FolderPath(), "");
  EXPECT_EQ(b.WindowTitle, "");
  EXPECT_EQ(b.StartDirectory, "");
  EXPECT_EQ(b.ImageIndex(), 0);
  EXPECT_EQ(b.Domain, sdDesktop);
  EXPECT_EQ(b.Options, TBrowseOptionSet{Opt::FileSystemDirsOnly});
  EXPECT_FALSE(b.OnSelectionChanged);
}

TEST(ShellBrowser, TurnsOptionsIntoDialogFlags) {
  struct Case {
    TBrowseOptionSet options;
    UINT flags;
  };
  const Case cases[] = {
      {{}, 0},
      {{Opt::FileSystemDirsOnly}, 0x0001},
      {{Opt::DontGoBelowDomain}, 0x0002},
      {{Opt::IncludeStatusText}, 0x0004},
      {{Opt::ReturnSFAncestors}, 0x0008},
      {{Opt::BrowseComputers}, 0x1000},
      {{Opt::BrowsePrinters}, 0x2000},
      {{Opt::BrowseFiles}, 0x4000},
      {{Opt::FileSystemDirsOnly, Opt::BrowseComputers}, 0x1001},
      {{Opt::FileSystemDirsOnly, Opt::DontGoBelowDomain, Opt::IncludeStatusText, Opt::ReturnSFAncestors,
        Opt::BrowseComputers, Opt::BrowsePrinters, Opt::BrowseFiles},
       0x700F},
  };
  for (const Case& c : cases) {
    TShellBrowser b;
    b.Options = c.options;
    EXPECT_EQ(b.BrowseFlags(), c.flags) << std::hex << c.flags;
  }
}

TEST(ShellBrowser, MapsEachDomainToItsShellFolder) {
  const int csidls[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18, 19, 20};
  for (int d = sdDesktop; d <= sdFonts; ++d) {
    EXPECT_EQ(ShellDomainCsidl(static_cast<TShellDomain>(d)), csidls[d]) << "domain " << d;
  }
}

TEST(ShellBrowser, RootsTheTreeAtTheDomainFolderButNotAtTheDesktop) {
  TShellBrowser b;
  EXPECT_FALSE(b.RootItemList(nullptr));
  b.Domain = sdDrives;
  const ShellItemList drives = b.RootItemList(nullptr);
  ASSERT_TRUE(drives);
  char path[MAX_PATH] = {};
  EXPECT_FALSE(SHGetPathFromIDListA(drives.get(), path)) << "My Computer has no file-system path";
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
    bool centred;
    const char* window_title;
    const char* start_directory;
    int width;
    const char* caption;  // of the dialog afterwards
    int left;             // of the dialog afterwards
  };
  const Case cases[] = {
      {true, "Pick one", "C:\\tools", 300, "Pick one", (screen_w - 300) / 2},
      {true, "Other", "", 300, "Other", (screen_w - 300) / 2},
      // Wider than the screen by an odd amount: the division truncates toward zero.
      {true, "", "", screen_w + 5, "probe", -2},
      {false, "", "", 300, "probe", 7},
  };
  for (const Case& c : cases) {
    ProbeDialog dialog(c.width, 200);
    TShellBrowser b;
    b.Centred = c.centred;
    b.WindowTitle = c.window_title;
    b.StartDirectory = c.start_directory;
    EXPECT_EQ(Notify(b, dialog.get(), BFFM_INITIALIZED), 0);
    EXPECT_EQ(dialog.Caption(), c.caption);
    EXPECT_EQ(dialog.Rect().left, c.left) << c.width;
    if (c.centred) {
      EXPECT_EQ(dialog.Rect().top, (screen_h - 200) / 2);
    }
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

TEST(ShellBrowserCallback, LetsTheHandlerChangeTheFolderAndRefuseIt) {
  const testing_support::TempDir temp;
  temp.MakeDir("IDE");
  const ShellItemList item = ItemOfPath(temp.core("IDE"));
  ASSERT_TRUE(item);
  ProbeDialog dialog(300, 200);
  dialog.AddStatusControl(2000, true);
  TShellBrowser b;
  b.Options = {Opt::FileSystemDirsOnly, Opt::IncludeStatusText};
  std::vector<std::string> seen;
  b.OnSelectionChanged = [&](TShellBrowser& sender, std::string& folder, bool& accept) {
    EXPECT_EQ(&sender, &b);
    EXPECT_TRUE(accept);
    seen.push_back(folder);
    folder = "changed";
    accept = seen.size() > 1;  // refuses the first selection only
  };

  Notify(b, dialog.get(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item.get()));
  Notify(b, dialog.get(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item.get()));

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(text::EqualsIgnoreCase(seen[0], temp.core("IDE"))) << seen[0];
  const auto status = SentOf(BFFM_SETSTATUSTEXTA);
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[0].text, "changed");
  const auto enable = SentOf(BFFM_ENABLEOK);
  ASSERT_EQ(enable.size(), 2u);
  EXPECT_EQ(enable[0].lparam, 0);
  EXPECT_EQ(enable[1].lparam, 1);
}

TEST(ShellBrowserCallback, AcceptsAnItemWithoutPathAndSendsNoStatusByDefault) {
  ProbeDialog dialog(300, 200);
  dialog.AddStatusControl(2000, true);
  TShellBrowser b;
  b.Domain = sdDrives;
  const ShellItemList drives = b.RootItemList(nullptr);
  ASSERT_TRUE(drives);

  Notify(b, dialog.get(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(drives.get()));

  EXPECT_TRUE(SentOf(BFFM_SETSTATUSTEXTA).empty());
  const auto enable = SentOf(BFFM_ENABLEOK);
  ASSERT_EQ(enable.size(), 1u);
  EXPECT_EQ(enable[0].lparam, 1);
}

TEST(ShellBrowserStatus, ShortensThePathToAVisibleStatusControlOnly) {
  const std::string path = "C:\\Program Files\\Morvane Database Studio\\Languages\\name.txt";
  enum class Control { None, Hidden, Narrow, Wide };
  struct Case {
    Control control;
    bool shortened;
  };
  const Case cases[] = {
      {Control::None, false},
      {Control::Hidden, false},
      {Control::Wide, false},
      {Control::Narrow, true},
  };
  for (const Case& c : cases) {
    ProbeDialog dialog(300, 200);
    if (c.control != Control::None) {
      dialog.AddStatusControl(c.control == Control::Wide ? 4000 : 120, c.control != Control::Hidden);
    }
    TShellBrowser b;
    b.Options = {Opt::IncludeStatusText};
    ShowStatusText(b, dialog.get(), path);
    const auto status = SentOf(BFFM_SETSTATUSTEXTA);
    ASSERT_EQ(status.size(), 1u);
    if (c.shortened) {
      EXPECT_NE(status[0].text.find("...\\"), std::string::npos) << status[0].text;
      EXPECT_TRUE(status[0].text.ends_with("\\name.txt")) << status[0].text;
      EXPECT_LT(status[0].text.size(), path.size());
    } else {
      EXPECT_EQ(status[0].text, path);
    }
  }
}

// ---- the real dialog -----------------------------------------------------------------------

class OleSession {
 public:
  OleSession() { OleInitialize(nullptr); }
  ~OleSession() { OleUninitialize(); }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;
};

// The shell's dialog is a dialog box of this thread; the handler finds it that way.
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

// Presses a dialog button from the selection handler once the selection is when_selected,
// and notes what the dialog showed then. Waiting for the empty text, it moves the selection
// from the start folder to the tree's root, My Computer, an item without a path.
struct Press {
  Press(int b, std::string when) : button(b), when_selected(std::move(when)) {}
  int button;
  std::string when_selected;
  bool pressed = false;
  std::string selection;
  std::string caption;
};

void PressFromHandler(TShellBrowser& browser, Press& press) {
  browser.OnSelectionChanged = [&press](TShellBrowser& sender, std::string& folder, bool&) {
    if (press.pressed) return;
    const HWND dialog = DialogOfThisThread();
    if (text::EqualsIgnoreCase(folder, press.when_selected)) {
      char caption[256] = {};
      GetWindowTextA(dialog, caption, sizeof caption);
      press.caption = caption;
      press.selection = folder;
      press.pressed = PostMessageA(dialog, WM_COMMAND, press.button, 0) != 0;
    } else if (press.when_selected.empty() && text::EqualsIgnoreCase(folder, sender.StartDirectory)) {
      const HWND tree = FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
      PostMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(TreeView_GetRoot(tree)));
    }
  };
}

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
// time and breaks the match. Listing the folders along the path once keeps them still.
void ListFoldersAlong(std::filesystem::path folder) {
  for (; folder.has_relative_path(); folder = folder.parent_path()) {
    const std::filesystem::directory_iterator listing(folder);
  }
}

class ShellBrowserDialog : public testing::Test {
 protected:
  ShellBrowserDialog() {
    temp_.MakeDir("IDE");
    ListFoldersAlong(temp_.native() / "IDE");
  }
  const OleSession ole_;
  const testing_support::TempDir temp_;
  const std::string folder_ = temp_.core("IDE");
  const DialogWatchdog watchdog_;
};

TEST_F(ShellBrowserDialog, BrowseButtonPutsThePreselectedFolderIntoThePathEdit) {
  TShellBrowser b;
  b.Domain = sdDrives;
  Press ok{IDOK, folder_};
  PressFromHandler(b, ok);

  const TLanguageFile language =
      PlainLanguageFile(MessageEntry("S-SELECT DIRECTORY", "Ordner") + MessageEntry("WT-ORDNER", "Ordner waehlen") +
                        MessageEntry("WT-IDE FOLDER:", "IDE-Ordner:"));

  const std::optional<std::string> chosen = BrowseForIdeFolder(b, nullptr, language, folder_ + "\\", "IDE folder:");

  EXPECT_TRUE(ok.pressed);
  EXPECT_EQ(ok.caption, "Ordner waehlen");
  EXPECT_EQ(b.StartDirectory, folder_);
  EXPECT_EQ(b.LabelTitle, "IDE-Ordner:");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(text::EqualsIgnoreCase(*chosen, folder_)) << *chosen;
  EXPECT_EQ(b.FolderPath(), *chosen);
}

TEST_F(ShellBrowserDialog, EmptiesTheFolderOnCancelAndForAnItemWithoutPath) {
  struct Case {
    int button;
    std::string when_selected;
  };
  const Case cases[] = {{IDCANCEL, folder_}, {IDOK, ""}};
  for (const Case& c : cases) {
    TShellBrowser b;
    b.Domain = sdDrives;
    b.StartDirectory = folder_;
    Press ok{IDOK, folder_};
    PressFromHandler(b, ok);
    ASSERT_TRUE(b.Execute(nullptr));
    ASSERT_NE(b.FolderPath(), "");

    Press press{c.button, c.when_selected};
    PressFromHandler(b, press);
    EXPECT_FALSE(b.Execute(nullptr)) << c.button;
    EXPECT_TRUE(press.pressed) << c.button;
    EXPECT_EQ(b.FolderPath(), "") << c.button;
  }
}

}  // namespace
}  // namespace wizard
