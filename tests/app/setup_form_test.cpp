// The wizard form over a small pack and IDE folder of its own, driven as a user would:
// through its handlers, its buttons and the keyboard.

#include "app/wizard/setup_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gdi/dpi.h"
#include "app/window/window_text.h"
#include "formats/language_file.h"
#include "message_box_catcher.h"
#include "support/temp_dir.h"

namespace wizard {
namespace {

using app_testing::MessageBoxCatcher;
using testing::UnorderedElementsAre;
using testing_support::TempDir;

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
  return "||0100010000000000010000\r\n" + form + "\r\n" + component + "\r\n" + translation + "\r\n";
}

std::string ScrambledLanguageFile() {
  std::string text = ":Deutsch\r\n:by Fixture Translator\r\n";
  for (int line = 2; line < 10; ++line) text += ":\r\n";
  text += Entry("MorvaneForm", "HelpMenu.HelpItem", "&Hilfe...");
  text += Entry("Messages", "MN-REPORTS", "Berichte");
  text += Entry("PreferenceSetForm", "PrefListTabControl", "&Einstellungs&saetze...");
  text += Entry("SetupForm", "Label1", "&Morvane-Ordner...");
  ApplyKeyStream(text.data(), text.size());
  return text;
}

// The IDE's open command in the test prefix's registry for the life of the object.
class RegisteredOpenCommand {
 public:
  explicit RegisteredOpenCommand(const std::string& command) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, "Morvane\\Shell\\Open\\Command", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      throw std::runtime_error("cannot register the open command");
    }
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
  }
  ~RegisteredOpenCommand() { RegDeleteTreeA(HKEY_CLASSES_ROOT, "Morvane"); }
  RegisteredOpenCommand(const RegisteredOpenCommand&) = delete;
  RegisteredOpenCommand& operator=(const RegisteredOpenCommand&) = delete;
};

// The open command as the IDE's installer registers it: the quoted program, then "%1".
std::string OpenCommandOf(const std::string& ide_folder) {
  std::string command = "\"";
  command += ide_folder;
  command += "\\Morvane.exe\" \"%1\"";
  return command;
}

// Runs the pending messages through the form as the program's loop does; true when the
// form asked the program to end.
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

void PressKey(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

class SetupFormTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(user_.empty());
    pack_.Write("setup.ini", kSetupIni);
    pack_.Write("Data\\fixture.lang", ScrambledLanguageFile());
    pack_.Write("Data\\help.chm", "help");
    pack_.Write("Data\\Templates\\letter.txt", "template");
    pack_.Write("Data\\prefs.ini", "[Preferences]\r\nGridLines=1\r\n");
    ide_.Write("Preferences\\Default\\a.ini", "[General]\r\nName=Alpha\r\n");
    ide_.Write("Preferences\\Default\\b.ini", "[General]\r\nName=Beta\r\n");
    ide_.Write("Preferences\\" + user_ + "\\c.ini", "[General]\r\nName=Mine\r\n");
  }

  std::unique_ptr<TSetupForm> ShownForm() {
    auto form = std::make_unique<TSetupForm>(pack_.core(), platform::SystemPlatform());
    if (!form->Create()) return nullptr;
    form->Show();
    Pump(*form);
    return form;
  }

  static std::string Text(const TSetupForm& form, ControlId id) { return WindowText(form.Control(id)); }

  // The page whose sheet is showing, checked against the one the form says is active.
  static WizardPage ShownPage(const TSetupForm& form) {
    for (WizardPage page : {WizardPage::Folder, WizardPage::Items, WizardPage::PreferenceSets, WizardPage::Progress}) {
      if (IsWindowVisible(form.Control(SheetOf(page)))) {
        EXPECT_EQ(page, form.ActivePage());
        return page;
      }
    }
    ADD_FAILURE() << "no page is showing";
    return form.ActivePage();
  }

  // The personal sets live in the folder named after the user the system reports.
  const std::string user_ = platform::SystemPlatform().CurrentUserName().value_or("");
  TempDir pack_;
  TempDir ide_;
  RegisteredOpenCommand open_command_{OpenCommandOf(ide_.core())};
  MessageBoxCatcher boxes_;
};

TEST_F(SetupFormTest, StartUpTranslatesCaptionsAndFillsThePanels) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  EXPECT_EQ("Fixture Pack - Deutsch", WindowText(form->handle()));
  // By page, as a page's controls get their captions when it is first shown.
  struct Case {
    WizardPage page;
    ControlId control;
    const char* caption;
  } cases[] = {
      {WizardPage::Folder, ControlId::TitlePanel, "Fixture Pack"},
      {WizardPage::Folder, ControlId::languagePanel, "Deutsch"},
      {WizardPage::Folder, ControlId::SubTitlePanel, "by Fixture Translator"},
      {WizardPage::Folder, ControlId::PathEditLabel, "&Morvane-Ordner..."},  // labels keep their translation
      {WizardPage::Items, ControlId::HelpCheck, "Hilfe"},                    // menu characters stripped
      {WizardPage::Items, ControlId::ManualCheck, "Users guide"},            // no translation: the design caption
      {WizardPage::Items, ControlId::ReportsCheck, "Berichte"},
      {WizardPage::Items, ControlId::ItemListLabel, "Select the translated items you want to install"},
      {WizardPage::PreferenceSets, ControlId::PreferenceSetLabel, "Einstellungs&saetze"},  // only the first "&" goes
  };
  for (const Case& c : cases) {
    if (form->ActivePage() != c.page) form->NextBtnClick();
    ASSERT_EQ(c.page, ShownPage(*form));
    EXPECT_EQ(c.caption, Text(*form, c.control)) << Index(c.control);
  }
  // Going back and forth makes nothing twice, nor translates a translation again.
  form->BackBtnClick();
  form->NextBtnClick();
  EXPECT_EQ("Hilfe", Text(*form, ControlId::HelpCheck));
  EXPECT_EQ("Einstellungs&saetze", Text(*form, ControlId::PreferenceSetLabel));
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST_F(SetupFormTest, APageIsMadeWhenItIsFirstShown) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  struct Case {
    ControlId control;
    WizardPage made_on;
  } cases[] = {
      {ControlId::PathEdit, WizardPage::Folder},
      {ControlId::HelpCheck, WizardPage::Items},
      {ControlId::NextBtn2, WizardPage::Items},
      {ControlId::PrefSetsList, WizardPage::PreferenceSets},
      {ControlId::InfoText, WizardPage::Progress},
      {ControlId::CloseBtnX, WizardPage::Progress},
  };
  const auto check_made_up_to = [&](WizardPage shown) {
    for (const Case& c : cases) {
      EXPECT_EQ(c.made_on <= shown, form->Control(c.control) != nullptr)
          << Index(c.control) << " with page " << static_cast<int>(shown) << " shown";
    }
  };
  check_made_up_to(WizardPage::Folder);
  form->NextBtnClick();
  check_made_up_to(WizardPage::Items);
  form->NextBtnClick();
  check_made_up_to(WizardPage::PreferenceSets);
  EXPECT_EQ(3, form->PrefSetsList().Count());  // filled although the list was made on the way
  form->FinishBtnClick();
  check_made_up_to(WizardPage::Progress);
}

TEST_F(SetupFormTest, ItemChecksFollowTheSetupKeys) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  form->NextBtnClick();
  ASSERT_EQ(WizardPage::Items, ShownPage(*form));
  struct Case {
    ControlId check;
    bool provided;
  } cases[] = {
      {ControlId::HelpCheck, true},
      {ControlId::ManualCheck, false},  // present but empty
      {ControlId::TemplatesCheck, true},
      {ControlId::ReportsCheck, false},  // missing
      {ControlId::PrefsCheck, true},
  };
  for (const Case& c : cases) {
    HWND check = form->Control(c.check);
    EXPECT_EQ(c.provided, SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED) << Index(c.check);
    EXPECT_EQ(c.provided, IsWindowEnabled(check) != FALSE) << Index(c.check);
  }
}

TEST_F(SetupFormTest, FolderFieldShowsTheRegisteredIdeFolder) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(ide_.core(), Text(*form, ControlId::PathEdit));
}

TEST_F(SetupFormTest, StartUpEndsWhenThePackIsIncomplete) {
  struct Case {
    const char* name;
    bool setup_ini;
    const char* data;     // what "Data" holds: a file of this name, or the bytes of "Data" itself
    const char* message;  // empty: the message names setup.ini's full path
  } cases[] = {
      {"no language file", true, "Data\\readme.txt", "Language file not found!"},
      {"a data folder that is a file", true, "Data", "Language file not found!"},
      {"no setup.ini", false, "Data\\readme.txt", ""},
  };
  for (const Case& c : cases) {
    TempDir pack;
    if (c.setup_ini) pack.Write("setup.ini", kSetupIni);
    pack.Write(c.data, "not a language file");
    const size_t shown = boxes_.texts().size();
    TSetupForm form(pack.core(), platform::SystemPlatform());
    EXPECT_FALSE(form.Create()) << c.name;
    EXPECT_EQ(nullptr, form.handle()) << c.name;
    ASSERT_EQ(shown + 1, boxes_.texts().size()) << c.name;
    const std::string& text = boxes_.texts().back();
    if (*c.message) {
      EXPECT_EQ(c.message, text) << c.name;
    } else {
      EXPECT_THAT(text, testing::HasSubstr(pack.core("setup.ini"))) << c.name;
    }
  }
}

TEST_F(SetupFormTest, NextAndBackMoveThroughThePagesAndRebuildTheSetList) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(WizardPage::Folder, ShownPage(*form));
  form->NextBtnClick();
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));
  form->NextBtnClick();
  ASSERT_EQ(WizardPage::PreferenceSets, ShownPage(*form));

  TCheckList& list = form->PrefSetsList();
  ASSERT_EQ(3, list.Count());
  EXPECT_THAT((std::vector<std::string>{list.Text(0), list.Text(1)}), UnorderedElementsAre("Alpha", "Beta"));
  EXPECT_TRUE(list.Checked(0));
  EXPECT_TRUE(list.Checked(1));
  EXPECT_EQ("Mine", list.Text(2));
  EXPECT_FALSE(list.Checked(2));
  EXPECT_EQ(ide_.core("Preferences\\" + user_ + "\\c.ini"), list.Path(2));
  EXPECT_EQ(ide_.core("Preferences\\Default\\a.ini"), list.Path(list.Text(0) == "Alpha" ? 0 : 1));

  list.SetChecked(0, false);
  list.SetChecked(2, true);
  form->BackBtnClick();
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));
  form->NextBtnClick();
  ASSERT_EQ(3, list.Count());
  EXPECT_TRUE(list.Checked(0));   // a fresh list: the default set is ticked again
  EXPECT_FALSE(list.Checked(2));  // and the personal one unticked

  form->BackBtnClick();
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));
  form->BackBtnClick();
  EXPECT_EQ(WizardPage::Folder, ShownPage(*form));
  form->BackBtnClick();
  EXPECT_EQ(WizardPage::Folder, ShownPage(*form));
}

TEST_F(SetupFormTest, NextAsksForAFolderWhenTheFieldIsBlank) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  for (const char* folder : {"", "   "}) {
    SetWindowTextA(form->Control(ControlId::PathEdit), folder);
    form->NextBtnClick();
    ASSERT_FALSE(boxes_.texts().empty());
    EXPECT_EQ("&Morvane-Ordner...", boxes_.texts().back()) << '"' << folder << '"';
    EXPECT_EQ(WizardPage::Folder, ShownPage(*form)) << '"' << folder << '"';
  }
}

TEST_F(SetupFormTest, AFolderThatDoesNotExistPassesAndListsNoSets) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  SetWindowTextA(form->Control(ControlId::PathEdit), ide_.core("nowhere").c_str());
  form->NextBtnClick();
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));
  form->NextBtnClick();
  EXPECT_EQ(WizardPage::PreferenceSets, ShownPage(*form));
  EXPECT_EQ(0, form->PrefSetsList().Count());
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST_F(SetupFormTest, FinishInstallsTheTickedSetsAndEnablesClose) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  form->NextBtnClick();
  form->NextBtnClick();
  EXPECT_FALSE(IsWindowEnabled(form->Control(ControlId::CloseBtnX)));
  form->FinishBtnClick();

  EXPECT_EQ(WizardPage::Progress, ShownPage(*form));
  EXPECT_TRUE(IsWindowEnabled(form->Control(ControlId::CloseBtnX)));
  const std::string progress = Text(*form, ControlId::InfoText);
  EXPECT_THAT(progress, testing::StartsWith(ide_.core()));  // the first line has no break before it
  EXPECT_THAT(progress, testing::HasSubstr("fixture.lang"));
  EXPECT_TRUE(ide_.Exists("fixture.lang"));
  EXPECT_THAT(ide_.Read("Preferences\\Default\\a.ini"), testing::HasSubstr("Language=fixture.lang"));
  EXPECT_THAT(ide_.Read("Preferences\\" + user_ + "\\c.ini"), testing::Not(testing::HasSubstr("Language")));
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST_F(SetupFormTest, AddToLogBreaksLinesAndKeepsTheNewestInView) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  form->NextBtnClick();
  form->NextBtnClick();
  form->FinishBtnClick();
  const std::string before = Text(*form, ControlId::InfoText);
  form->AddToLog("next line");
  EXPECT_EQ(before + "\r\nnext line", Text(*form, ControlId::InfoText));

  // Far more text than the box shows: the view must follow beyond the 1000 pixels that a
  // fixed scroll position would reach.
  for (int i = 0; i < 150; ++i) form->AddToLog("line " + std::to_string(i));
  HWND edit = form->Control(ControlId::InfoText);
  const auto line_top = [edit](LRESULT line) {
    const auto start = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    return static_cast<short>(HIWORD(SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(start), 0)));
  };
  const auto last_line = SendMessageA(edit, EM_GETLINECOUNT, 0, 0) - 1;
  const int newest_top = line_top(last_line);
  const int line_height = newest_top - line_top(last_line - 1);
  const auto first_visible = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  RECT client;
  GetClientRect(edit, &client);
  ASSERT_GT(line_height, 0);
  EXPECT_GT(first_visible * line_height, 1000);
  EXPECT_GE(newest_top, 0);
  EXPECT_LE(newest_top + line_height, client.bottom);
}

TEST_F(SetupFormTest, KeysStandForThePagesButtons) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  ASSERT_EQ(form->Control(ControlId::PathEdit), GetFocus());

  PressKey(GetFocus(), VK_TAB);
  Pump(*form);
  EXPECT_EQ(form->Control(ControlId::BrowseBtn), GetFocus());

  PressKey(form->Control(ControlId::PathEdit), VK_RETURN);  // Next
  Pump(*form);
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));

  SetFocus(form->Control(ControlId::BackBtn2));
  PressKey(GetFocus(), VK_SPACE);  // the focused button
  Pump(*form);
  EXPECT_EQ(WizardPage::Folder, ShownPage(*form));

  PressKey(GetFocus(), VK_RETURN);
  Pump(*form);
  PressKey(GetFocus(), VK_RETURN);
  Pump(*form);
  EXPECT_EQ(WizardPage::PreferenceSets, ShownPage(*form));

  PressKey(GetFocus(), VK_ESCAPE);  // Close ends the program
  EXPECT_TRUE(Pump(*form));
  EXPECT_EQ(nullptr, form->handle());
}

TEST_F(SetupFormTest, ButtonsCarryTheirNamesAndTakeTheFocus) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  struct Case {
    ControlId button;
    const char* name;
  } cases[] = {
      {ControlId::BrowseBtn, "Browse"}, {ControlId::CloseBtn1, "Close"},    {ControlId::BackBtn2, "Back"},
      {ControlId::NextBtn2, "Next"},    {ControlId::SpeedButton4, "Finish"}, {ControlId::CloseBtnX, "Close"},
  };
  // Every page shown, so that every button is made.
  form->NextBtnClick();
  form->NextBtnClick();
  form->FinishBtnClick();
  ASSERT_EQ(WizardPage::Progress, ShownPage(*form));
  HWND tips = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr);
  while (tips && GetWindow(tips, GW_OWNER) != form->handle()) tips = FindWindowExA(nullptr, tips, TOOLTIPS_CLASSA, nullptr);
  ASSERT_NE(nullptr, tips);
  for (const Case& c : cases) {
    HWND button = form->Control(c.button);
    EXPECT_EQ(c.name, WindowText(button));
    EXPECT_TRUE(GetWindowLongA(button, GWL_STYLE) & WS_TABSTOP) << c.name;
    char tip[64] = "";
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = GetParent(button);
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = tip;
    SendMessageA(tips, TTM_GETTEXTA, sizeof tip, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(c.name, tip);
  }
}

TEST_F(SetupFormTest, ActivationFitsTheFormToTheRowOfButtons) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  const int dpi = WindowDpi(form->handle());
  RECT button;
  GetWindowRect(form->Control(ControlId::CloseBtn1), &button);
  MapWindowPoints(nullptr, form->Control(ControlId::TabSheet1), reinterpret_cast<POINT*>(&button), 2);
  RECT sheet;
  GetClientRect(form->Control(ControlId::TabSheet1), &sheet);
  EXPECT_EQ(Scale(172, dpi), button.top);
  EXPECT_EQ(button.bottom + 4, sheet.bottom);
  RECT client;
  GetClientRect(form->handle(), &client);
  EXPECT_EQ(Scale(835, dpi), client.right);
  EXPECT_LT(client.bottom, Scale(385, dpi));

  form->FormActivate();  // a later activation finds nothing to change
  RECT again;
  GetClientRect(form->handle(), &again);
  EXPECT_EQ(client.bottom, again.bottom);
}

TEST_F(SetupFormTest, AnotherDpiLaysTheFormOutAnew) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  constexpr int kDpi = 192;
  RECT suggested;
  GetWindowRect(form->handle(), &suggested);
  suggested.right = suggested.left + Scale(900, kDpi);
  suggested.bottom = suggested.top + Scale(420, kDpi);
  SendMessageA(form->handle(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&suggested));
  form->NextBtnClick();

  // The first page's button was laid out anew, the second page's was made after the change.
  for (const auto& [id, sheet_id] : {std::pair{ControlId::NextBtn1, ControlId::TabSheet1},
                                     std::pair{ControlId::NextBtn2, ControlId::TabSheet2}}) {
    RECT button;
    GetWindowRect(form->Control(id), &button);
    MapWindowPoints(nullptr, form->Control(sheet_id), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_EQ(Scale(536, kDpi), button.left) << Index(id);
    EXPECT_EQ(Scale(172, kDpi), button.top) << Index(id);
    EXPECT_EQ(Scale(53, kDpi), button.right - button.left) << Index(id);
    RECT sheet;
    GetClientRect(form->Control(sheet_id), &sheet);
    EXPECT_EQ(button.bottom + 4, sheet.bottom) << Index(id);  // the height is fitted again
  }
}

}  // namespace
}  // namespace wizard
