/*
 * Lays out a small language pack and IDE folder, opens a real setup form on them and drives it
 * from the test's own thread. The WizardTest constructor writes the files, then ShownForm creates,
 * shows and pumps a form that the other helpers read or click. Posted keys take effect only once
 * Pump or WaitForRun hands them to the form. Registry entries are undone by the destructors of the
 * two Registered types.
 */
#include "wizard_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "app/uninstall/uninstaller.h"
#include "app/window/window_text.h"
#include "formats/language_file.h"
#include "platform/win32/running_program.h"
#include "install/record/record_reading.h"

namespace app_testing {

using wizard::ControlId;
using wizard::TSetupForm;
using wizard::WizardPage;

namespace {

// The file names here are matched by what the WizardTest constructor writes below Data, such as
// Help=help.chm and Data\help.chm; change both together.
constexpr char kSetupIni[] =
    "[Setup]\r\n"
    "DataDir=Data\r\n"
    "Title=Fixture Pack\r\n"
    "Help=help.chm\r\n"
    "Manual=\r\n"
    "Templates=Templates\r\n"
    "Preferences=prefs.ini\r\n";

// An item line whose counts give one line each to field 1 (form), field 3 (component) and
// field 9 (translation), followed by those lines.
std::string Entry(const std::string& form, const std::string& component, const std::string& translation) {
  // The digits after the bars go in pairs, one pair per field: 01 00 01, then five pairs of 00,
  // then 01 for field 9.
  return "||0100010000000000010000\r\n" + form + "\r\n" + component + "\r\n" + translation + "\r\n";
}

}  // namespace

RegisteredOpenCommand::RegisteredOpenCommand(const std::string& ide_folder) {
  // As the IDE's installer registers it: the quoted program, then "%1".
  const std::string command = "\"" + ide_folder + "\\Morvane.exe\" \"%1\"";
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, "Morvane\\Shell\\Open\\Command", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot register the open command");
  }
  // The size of a REG_SZ value includes its terminating null, hence the one added.
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>(command.size() + 1));
  RegCloseKey(key);
}

// Deletes the whole Morvane key with its subkeys, not just the command written by the constructor.
RegisteredOpenCommand::~RegisteredOpenCommand() { RegDeleteTreeA(HKEY_CLASSES_ROOT, "Morvane"); }

// Drains the queue without blocking. WM_QUIT is removed and not passed to the form, so the return
// value is the caller's only sign of it.
bool Pump(TSetupForm& form) {
  bool quit = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      continue;
    }
    form.ProcessMessage(msg);
  }
  return quit;
}

bool WaitForRun(TSetupForm& form) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (form.Running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Wakes on input or after 50 ms, so Running and the deadline are checked again even when no
    // message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump(form);
  }
  return true;
}

void PressKey(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the repeat count.
  PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

void PressAccessKey(HWND target, char letter) {
  constexpr LPARAM kAltDown = 1 << 29;
  // VkKeyScanA returns the shift state in its high byte, so only the low byte, the virtual key, is
  // kept.
  PostMessageA(target, WM_SYSKEYDOWN, static_cast<WPARAM>(VkKeyScanA(letter) & 0xFF), kAltDown | 1);
  PostMessageA(target, WM_SYSCHAR, static_cast<WPARAM>(letter), kAltDown | 1);
}

std::string ScrambledLanguageFile() {
  std::string text = ":Deutsch\r\n:by Fixture Translator\r\n";
  // Eight blank lines after the two above make ten header lines before the first entry.
  for (int line = 2; line < 10; ++line) text += ":\r\n";
  text += Entry("MorvaneForm", "HelpMenu.HelpItem", "&Hilfe...");
  text += Entry("Messages", "MN-REPORTS", "Berichte");
  text += Entry("PreferenceSetForm", "PrefListTabControl", "&Einstellungs&saetze...");
  text += Entry("SetupForm", "Label1", "&Morvane-Ordner...");
  // Runs over the finished text in place, so every entry must be added before it.
  ApplyKeyStream(text.data(), text.size());
  return text;
}

RegisteredUninstallers::~RegisteredUninstallers() {
  const auto recorded = LanguageFoldersWithRecords(platform::SystemPlatform(), ide_folder_);
  if (!recorded.ok()) return;
  // An entry may be filed under either form of key, so both are tried and the results ignored.
  for (const std::string& language_folder : recorded.value())
    for (const std::string& key : {PlainUninstallKey({ide_folder_, language_folder}),
                                   HashedUninstallKey({ide_folder_, language_folder})})
      (void)platform::TheSystem().DeleteUninstallEntry(key, ide_folder_);
}

WizardTest::WizardTest() : user_(platform::SystemPlatform().CurrentUserName().value_or("")) {
  // As Setup.exe holds itself at its start: a run's uninstaller is copied from that hold.
  EXPECT_TRUE(platform::win32::HoldRunningProgram().ok());
  pack_.Write("setup.ini", kSetupIni);
  pack_.Write("Data\\fixture.lang", ScrambledLanguageFile());
  pack_.Write("Data\\help.chm", "help");
  pack_.Write("Data\\Templates\\letter.txt", "template");
  pack_.Write("Data\\prefs.ini", "[Preferences]\r\nGridLines=1\r\n");
  ide_.Write("Preferences\\Default\\a.ini", "[General]\r\nName=Alpha\r\n");
  ide_.Write("Preferences\\Default\\b.ini", "[General]\r\nName=Beta\r\n");
  ide_.Write("Preferences\\" + user_ + "\\c.ini", "[General]\r\nName=Mine\r\n");
}

std::unique_ptr<TSetupForm> WizardTest::ShownForm(wizard::WizardOptions options) {
  if (!options.log) options.log = logs_.core("setup.log");
  auto form = std::make_unique<TSetupForm>(options, pack_.core(), platform::SystemPlatform());
  if (!form->Create()) return nullptr;
  form->Show();
  Pump(*form);
  return form;
}

void WizardTest::GoToPage3(TSetupForm& form) {
  form.NextBtnClick();
  form.NextBtnClick();
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(WizardPage::PreferenceSets, ShownPage(form));
}

std::string WizardTest::Text(const TSetupForm& form, ControlId id) { return wizard::WindowText(form.Control(id)); }

WizardPage WizardTest::ShownPage(const TSetupForm& form) {
  for (WizardPage page : {WizardPage::Folder, WizardPage::Items, WizardPage::PreferenceSets, WizardPage::Progress}) {
    // IsWindowVisible also needs visible parents, so the form must have been shown first.
    if (IsWindowVisible(form.Control(wizard::SheetOf(page)))) {
      EXPECT_EQ(page, form.ActivePage());
      return page;
    }
  }
  ADD_FAILURE() << "no page is showing";
  return form.ActivePage();
}

}  // namespace app_testing
