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

#include "app/gdi/dib_bitmap.h"
#include "app/gdi/dpi.h"
#include "app/gdi/window_text_width.h"
#include "app/picture/resample.h"
#include "app/resources/resource_ids.h"
#include "app/window/window_text.h"
#include "support/temp_dir.h"
#include "wizard_fixture.h"

namespace wizard {
namespace {

using app_testing::PressAccessKey;
using app_testing::PressKey;
using app_testing::Pump;
using app_testing::WaitForRun;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using testing_support::TempDir;

// Runs the wizard from start-up to exit and checks what its windows show, what it writes to disk
// and log, and which exit code it ends with. Handlers called directly act before they return,
// while keys and posted clicks take effect in Pump, which returns true once the program has quit.
// Finish only starts a run, so WaitForRun has to come before its results are read. Message boxes
// are answered by the catcher: an answer must be queued before the step that opens the box, or the
// box gets its default button.
class SetupFormTest : public app_testing::WizardTest {};

TEST_F(SetupFormTest, StartUpTranslatesCaptionsAndFillsThePanels) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  EXPECT_EQ("Fixture Pack - Deutsch", WindowText(form->handle()));
  // By page, as a page's controls get their captions when it is first shown.
  struct Case {
    // The page that must be shown before the caption is read; the cases have to stay in page
    // order.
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
    // One Next is enough because neighbouring cases are at most one page apart. A case for an
    // earlier page placed after a later one would move the form further on and fail the assertion
    // below.
    if (form->ActivePage() != c.page) form->NextBtnClick();
    ASSERT_EQ(c.page, ShownPage(*form));
    EXPECT_EQ(c.caption, Text(*form, c.control)) << Index(c.control);
  }
  // Going back and forth makes nothing twice, nor translates a translation again.
  form->BackBtnClick();
  // Back leads to the items page and Next returns to the sets, so both pages are shown a second
  // time. The help caption is then read while its page is hidden, which works because a page's
  // controls stay once made.
  form->NextBtnClick();
  EXPECT_EQ("Hilfe", Text(*form, ControlId::HelpCheck));
  // This caption shows a repeated translation best: another pass would take away the "&" that the
  // first one left.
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
      {ControlId::TabSheet2, WizardPage::Items},
      {ControlId::HelpCheck, WizardPage::Items},
      {ControlId::NextBtn2, WizardPage::Items},
      {ControlId::PrefSetsList, WizardPage::PreferenceSets},
      {ControlId::TabSheet4, WizardPage::Progress},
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
  // The frames are painted by the form, no windows: what they hold are the form's children.
  for (ControlId frame : {ControlId::FormPanel, ControlId::LeftPanel, ControlId::MainPanel, ControlId::PageControl})
    EXPECT_EQ(nullptr, form->Control(frame)) << Index(frame);
  for (ControlId child : {ControlId::WizardImage, ControlId::SubTitlePanel, ControlId::TabSheet1})
    EXPECT_EQ(form->handle(), GetParent(form->Control(child))) << Index(child);
  form->NextBtnClick();
  check_made_up_to(WizardPage::Items);
  form->NextBtnClick();
  check_made_up_to(WizardPage::PreferenceSets);
  EXPECT_EQ(3, form->PrefSetsList().Count());  // filled although the list was made on the way
  form->FinishBtnClick();
  check_made_up_to(WizardPage::Progress);
  EXPECT_TRUE(WaitForRun(*form));
}

TEST_F(SetupFormTest, ItemChecksFollowTheSetupKeys) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  form->NextBtnClick();
  ASSERT_EQ(WizardPage::Items, ShownPage(*form));
  struct Case {
    ControlId check;
    // One flag gives both expectations: an item the pack provides is ticked and enabled, any other
    // is unticked and disabled, so the user cannot ask for something that is not there.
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
    // IsWindowEnabled promises only a nonzero value, so it is compared with FALSE and not with
    // TRUE.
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
    const char* data;        // what "Data" holds: a file of this name, or the bytes of "Data" itself
    bool language_missing;   // else setup.ini is, or names no version
    const char* version = "";  // setup.ini's Version line
  } cases[] = {
      {"no language file", true, "Data\\readme.txt", true},
      {"a data folder that is a file", true, "Data", true},
      {"no setup.ini", false, "Data\\readme.txt", false},
      {"a version that spells none", true, "Data\\Deutsch.lang", false, "Version=1.x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir pack;
    if (c.setup_ini) pack.Write("setup.ini", std::string("DataDir=Data\r\n") + c.version);
    pack.Write(c.data, "not a language file");
    const size_t shown = boxes_.boxes().size();
    TSetupForm form({.log = logs_.core("start-up.log")}, pack.core(), platform::SystemPlatform());
    EXPECT_FALSE(form.Create());
    EXPECT_EQ(nullptr, form.handle());
    EXPECT_EQ(kExitUsage, form.ExitCode());
    ASSERT_EQ(shown + 1, boxes_.boxes().size());
    const app_testing::CaughtBox& box = boxes_.boxes().back();
    EXPECT_EQ(LoadIconA(nullptr, IDI_ERROR), box.icon);
    if (c.language_missing) {
      // The first line as it always was, then the folder that was searched.
      EXPECT_THAT(box.text, testing::StartsWith("Language file not found!\r\n"));
      EXPECT_THAT(box.text, HasSubstr("\"" + pack.core("Data") + "\""));
    } else {
      EXPECT_THAT(box.text, HasSubstr(pack.core("setup.ini")));
      if (*c.version) {
        EXPECT_THAT(box.text, HasSubstr("Version \"1.x\" is no version: a part holds \"x\""));
      }
    }
    const std::string log = logs_.Read("start-up.log");
    EXPECT_THAT(log, HasSubstr("Outcome: not installed\r\nExit code: 2\r\n"));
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
  // The order of the two default sets is left open, but both must come before the personal set,
  // which the checks below expect at index 2.
  EXPECT_THAT((std::vector<std::string>{list.Text(0), list.Text(1)}), UnorderedElementsAre("Alpha", "Beta"));
  EXPECT_TRUE(list.Checked(0));
  EXPECT_TRUE(list.Checked(1));
  EXPECT_EQ("Mine", list.Text(2));
  EXPECT_FALSE(list.Checked(2));
  EXPECT_EQ(ide_.core("Preferences\\" + user_ + "\\c.ini"), list.Path(2));
  // Looks up which row holds "Alpha", since a.ini may be at index 0 or 1.
  EXPECT_EQ(ide_.core("Preferences\\Default\\a.ini"), list.Path(list.Text(0) == "Alpha" ? 0 : 1));

  // Both ticks are turned to the opposite of their defaults, so a list that was kept instead of
  // rebuilt would show up in the checks after Next.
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
  // Back on the first page has nowhere to go and must leave the page as it is.
  form->BackBtnClick();
  EXPECT_EQ(WizardPage::Folder, ShownPage(*form));
}

TEST_F(SetupFormTest, NextAsksForAFolderWhenTheFieldIsBlank) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  // Spaces alone count as blank, just like an empty field.
  for (const char* folder : {"", "   "}) {
    SetWindowTextA(form->Control(ControlId::PathEdit), folder);
    form->NextBtnClick();
    // Asserted first because back() on an empty vector is undefined. No answer was queued, so the
    // box closed with its default button.
    ASSERT_FALSE(boxes_.texts().empty());
    EXPECT_EQ("&Morvane-Ordner...", boxes_.texts().back()) << '"' << folder << '"';
    EXPECT_EQ(WizardPage::Folder, ShownPage(*form)) << '"' << folder << '"';
  }
}

TEST_F(SetupFormTest, NextAsksBeforeGoingOnWithAFolderThatDoesNotLookLikeMorvanes) {
  // Either sign of a Morvane folder is enough on its own: "Program" gets only the executable and
  // "Settings" only the Preferences folder. "Missing" is never created.
  ide_.MakeDir("Empty");
  ide_.Write("Program\\Morvane.exe", "program");
  ide_.MakeDir("Settings\\Preferences");
  struct Case {
    const char* folder;  // below the IDE folder
    const char* lack;    // empty: no question
  } cases[] = {
      {"Missing", "it does not exist"},
      {"Empty", "it holds neither Morvane.exe nor a Preferences folder"},
      {"Program", ""},
      {"Settings", ""},
  };
  auto form = ShownForm();
  ASSERT_TRUE(form);
  for (const Case& c : cases) {
    // No comes first, so the form is still on the folder page when Yes is tried.
    for (const int answer : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(c.folder) + (answer == IDYES ? ", Yes" : ", No"));
      // The previous round may have ended on the items page, after a Yes or when no question came
      // up, and the folder can only be judged again from the first page.
      if (form->ActivePage() != WizardPage::Folder) form->BackBtnClick();
      const std::string folder = ide_.core(c.folder);
      SetWindowTextA(form->Control(ControlId::PathEdit), folder.c_str());
      const size_t shown = boxes_.boxes().size();
      // Queued only when a question is expected. An answer left unused would stay in the queue and
      // go to the next box, shifting every later case.
      if (*c.lack) boxes_.Answer(answer);
      form->NextBtnClick();
      if (!*c.lack) {
        EXPECT_EQ(shown, boxes_.boxes().size());
        EXPECT_EQ(WizardPage::Items, ShownPage(*form));
        continue;
      }
      ASSERT_EQ(shown + 1, boxes_.boxes().size());
      const app_testing::CaughtBox& box = boxes_.boxes().back();
      EXPECT_EQ("\"" + folder + "\" does not look like a Morvane folder: " + c.lack +
                    ".\r\n\r\nInstall into it anyway?",
                box.text);
      // No is the default, so pressing Enter without reading does not accept a doubtful folder.
      EXPECT_EQ(IDNO, box.default_button);
      EXPECT_EQ(LoadIconA(nullptr, IDI_WARNING), box.icon);
      EXPECT_EQ(answer == IDYES ? WizardPage::Items : WizardPage::Folder, ShownPage(*form));
    }
  }
}

TEST_F(SetupFormTest, AFolderThatDoesNotExistListsNoSetsOnceTheUserGoesOn) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  SetWindowTextA(form->Control(ControlId::PathEdit), ide_.core("nowhere").c_str());
  // Without this the box would get its default, No, and the form would stay on the folder page.
  boxes_.Answer(IDYES);
  form->NextBtnClick();
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));
  form->NextBtnClick();
  EXPECT_EQ(WizardPage::PreferenceSets, ShownPage(*form));
  EXPECT_EQ(0, form->PrefSetsList().Count());
  // The one box is the question about the folder; an empty set list raises none of its own.
  EXPECT_EQ(1u, boxes_.boxes().size());
}

TEST_F(SetupFormTest, FinishInstallsTheTickedSetsAndEnablesClose) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  form->FinishBtnClick();
  EXPECT_EQ(WizardPage::Progress, ShownPage(*form));
  // The click returns while the run is still going, so the buttons, status and files are settled
  // only after this.
  ASSERT_TRUE(WaitForRun(*form));

  EXPECT_TRUE(IsWindowEnabled(form->Control(ControlId::CloseBtnX)));
  // With the run over, Close takes the focus and Cancel disappears, so a key press can end the
  // program at once.
  EXPECT_EQ(form->Control(ControlId::CloseBtnX), GetFocus());
  EXPECT_FALSE(IsWindowVisible(form->Control(ControlId::CancelRunBtn)));
  // The language file, the help file and the template; the two default sets.
  EXPECT_EQ("Installed: 3 files, 2 preference sets updated.", Text(*form, ControlId::RunStatus));
  EXPECT_EQ(kExitOk, form->ExitCode());
  const std::string progress = form->ProgressText().Text();
  EXPECT_THAT(progress, testing::StartsWith(ide_.core()));  // the first line has no break before it
  EXPECT_THAT(progress, HasSubstr("fixture.lang"));
  EXPECT_TRUE(ide_.Exists("fixture.lang"));
  // The default sets were ticked from the start and get the language entry, while the personal
  // set, left unticked, must stay without it.
  EXPECT_THAT(ide_.Read("Preferences\\Default\\a.ini"), HasSubstr("Language=fixture.lang"));
  EXPECT_THAT(ide_.Read("Preferences\\" + user_ + "\\c.ini"), testing::Not(HasSubstr("Language")));
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(SetupFormTest, KeysStandForThePagesButtons) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  // The Tab below must start from the path field, or it would not lead to the Browse button.
  ASSERT_EQ(form->Control(ControlId::PathEdit), GetFocus());

  PressKey(GetFocus(), VK_TAB);
  Pump(*form);
  EXPECT_EQ(form->Control(ControlId::BrowseBtn), GetFocus());

  // Sent to the path field although Browse has the focus: Enter there stands for Next, not for
  // Browse.
  PressKey(form->Control(ControlId::PathEdit), VK_RETURN);  // Next
  Pump(*form);
  EXPECT_EQ(WizardPage::Items, ShownPage(*form));

  // Space acts on the focused button only, so Back is given the focus first.
  SetFocus(form->Control(ControlId::BackBtn2));
  PressKey(GetFocus(), VK_SPACE);  // the focused button
  Pump(*form);
  EXPECT_EQ(WizardPage::Folder, ShownPage(*form));

  // Two Enters lead from page 1 to page 3. Each needs its own Pump, as the second GetFocus must
  // find a control of the page that the first one opened.
  PressKey(GetFocus(), VK_RETURN);
  Pump(*form);
  PressKey(GetFocus(), VK_RETURN);
  Pump(*form);
  EXPECT_EQ(WizardPage::PreferenceSets, ShownPage(*form));

  // The exit question defaults to No, so without a queued Yes the form would stay open.
  boxes_.Answer(IDYES);
  PressKey(GetFocus(), VK_ESCAPE);  // Close asks, and Yes ends the program
  EXPECT_TRUE(Pump(*form));
  EXPECT_EQ(nullptr, form->handle());
  EXPECT_EQ("Exit setup? Nothing has been installed.", boxes_.boxes().back().text);
}

// On each page every way out asks, and No stays; Yes ends the program, by one of the ways.
TEST_F(SetupFormTest, LeavingPagesOneToThreeAsksFirst) {
  enum class Way { CloseButton, Escape, TitleBar };
  // Runs parallel to the pages below: Yes is given through the close button on page 1, Escape on
  // page 2 and the title bar on page 3. No is tried with all three ways on each page.
  const Way ways[] = {Way::CloseButton, Way::Escape, Way::TitleBar};
  const WizardPage pages[] = {WizardPage::Folder, WizardPage::Items, WizardPage::PreferenceSets};
  for (size_t p = 0; p < std::size(pages); ++p) {
    const WizardPage page = pages[p];
    // Every page needs a new form, since the Yes at the end of a round destroys the window.
    auto form = ShownForm({.log = logs_.core("left.log")});
    ASSERT_TRUE(form);
    while (form->ActivePage() != page) form->NextBtnClick();
    // Tries one way out with one answer and checks the box and whether the program quit. A failed
    // ASSERT returns from this lambda only, so the loops around it go on.
    const auto leave = [&](Way way, int answer) {
      SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(page) << ", way " << static_cast<int>(way)
                                      << (answer == IDYES ? ", Yes" : ", No"));
      const size_t shown = boxes_.boxes().size();
      boxes_.Answer(answer);
      // Posted, not sent: a sent click would open the modal box inside this call, before Pump
      // runs. Posting leaves the whole exchange to Pump, which also reports the quit.
      if (way == Way::CloseButton) PostMessageA(form->Control(*ButtonOf(page, ButtonRole::Close)), BM_CLICK, 0, 0);
      if (way == Way::Escape) PressKey(GetFocus(), VK_ESCAPE);
      if (way == Way::TitleBar) PostMessageA(form->handle(), WM_CLOSE, 0, 0);
      const bool quit = Pump(*form);
      ASSERT_EQ(shown + 1, boxes_.boxes().size());
      const app_testing::CaughtBox& box = boxes_.boxes().back();
      EXPECT_EQ("Exit setup? Nothing has been installed.", box.text);
      EXPECT_EQ(LoadIconA(nullptr, IDI_QUESTION), box.icon);
      EXPECT_EQ(IDNO, box.default_button);
      EXPECT_EQ(answer == IDYES, quit);
      // The window must be gone exactly when the answer was Yes; after No the same form is used
      // for the next way.
      EXPECT_EQ(answer == IDYES, form->handle() == nullptr);
    };
    for (const Way way : ways) {
      leave(way, IDNO);
      EXPECT_EQ(page, ShownPage(*form));
    }
    leave(ways[p], IDYES);
    // Leaving before an install counts as cancelled, both in the form's code and in the log, where
    // it is written as 3.
    EXPECT_EQ(kExitCancelled, form->ExitCode());
    EXPECT_THAT(logs_.Read("left.log"), HasSubstr("Exit code: 3\r\n"));
  }
}

TEST_F(SetupFormTest, PageThreeFocusesItsFirstSetSoThatSpaceTicksIt) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  TCheckList& list = form->PrefSetsList();
  // The list must have the focus without any help from the test, as the space below is meant for a
  // user who has just arrived on the page.
  ASSERT_EQ(list.handle(), GetFocus());
  // Compared with its earlier state instead of a fixed value, as space toggles the tick.
  const bool was_checked = list.Checked(0);
  PressKey(list.handle(), VK_SPACE);
  Pump(*form);
  EXPECT_NE(was_checked, list.Checked(0));
  EXPECT_EQ(list.Checked(1), true);  // the others stay as they were
}

TEST_F(SetupFormTest, AccessKeysOfCaptionsMoveToTheirFields) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  // "&Morvane-Ordner..." on page 1 and "Einstellungs&saetze" on page 3.
  SetFocus(form->Control(ControlId::BrowseBtn));
  // The letter after "&" in the label's caption; the label passes the focus on to its field.
  PressAccessKey(GetFocus(), 'm');
  Pump(*form);
  EXPECT_EQ(form->Control(ControlId::PathEdit), GetFocus());

  GoToPage3(*form);
  // Moves the focus off the list, which has it when page 3 opens; otherwise the access key would
  // seem to work even if it did nothing.
  SetFocus(form->Control(ControlId::SpeedButton4));
  PressAccessKey(GetFocus(), 's');
  Pump(*form);
  EXPECT_EQ(form->PrefSetsList().handle(), GetFocus());
}

HWND ToolTipsOf(HWND form) {
  HWND tips = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr);
  while (tips && GetWindow(tips, GW_OWNER) != form) tips = FindWindowExA(nullptr, tips, TOOLTIPS_CLASSA, nullptr);
  return tips;
}

// The mouse coming over `control`, as the system tells the form ahead of the mouse message.
void HoverOver(HWND form, HWND control) {
  SendMessageA(form, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

TEST_F(SetupFormTest, ButtonsCarryTheirNamesAndTakeTheFocus) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  // The tooltips' window waits for the mouse to come over a button, not over the field;
  // the buttons of the pages made after it get their tips as they are made.
  EXPECT_EQ(nullptr, ToolTipsOf(form->handle()));
  HoverOver(form->handle(), form->Control(ControlId::PathEdit));
  EXPECT_EQ(nullptr, ToolTipsOf(form->handle()));
  HoverOver(form->handle(), form->Control(ControlId::BrowseBtn));
  HWND tips = ToolTipsOf(form->handle());
  ASSERT_NE(nullptr, tips);
  struct Case {
    ControlId button;
    const char* name;
  } cases[] = {
      {ControlId::BrowseBtn, "Browse"}, {ControlId::CloseBtn1, "Close"},       {ControlId::BackBtn2, "Back"},
      {ControlId::NextBtn2, "Next"},    {ControlId::SpeedButton4, "Finish"},    {ControlId::CancelRunBtn, "Cancel"},
      {ControlId::CloseBtnX, "Close"},
  };
  // Every page shown, so that every button is made.
  GoToPage3(*form);
  form->FinishBtnClick();
  ASSERT_EQ(WizardPage::Progress, ShownPage(*form));
  ASSERT_TRUE(WaitForRun(*form));
  HoverOver(form->handle(), form->Control(ControlId::CloseBtnX));
  EXPECT_EQ(tips, ToolTipsOf(form->handle()));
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
  // Turns the two corners from screen into sheet coordinates, so that the button's place can be
  // compared with its design position.
  MapWindowPoints(nullptr, form->Control(ControlId::TabSheet1), reinterpret_cast<POINT*>(&button), 2);
  RECT sheet;
  GetClientRect(form->Control(ControlId::TabSheet1), &sheet);
  EXPECT_EQ(Scale(172, dpi), button.top);
  // The sheet ends 4 pixels below the buttons at any DPI; this gap is not scaled.
  EXPECT_EQ(button.bottom + 4, sheet.bottom);
  RECT client;
  GetClientRect(form->handle(), &client);
  EXPECT_EQ(Scale(835, dpi), client.right);
  // The form keeps the design's width but loses the height left unused under the row of buttons.
  EXPECT_LT(client.bottom, Scale(385, dpi));

  // Fitting must not add up: a second pass that cut the height again would shrink the window each
  // time the user came back to it.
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
  // WM_DPICHANGED brings the window rectangle that Windows proposes. The test makes one up, roomy
  // enough for the form at the new DPI.
  suggested.right = suggested.left + Scale(900, kDpi);
  suggested.bottom = suggested.top + Scale(420, kDpi);
  // Windows gives the new DPI in both halves of wParam, and the rectangle through lParam.
  SendMessageA(form->handle(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&suggested));
  // Page 2 does not exist until now, so its controls are made straight at the new DPI, while those
  // of page 1 had to be moved.
  form->NextBtnClick();

  // The first page's button was laid out anew, the second page's was made after the change.
  for (const auto& [id, sheet_id] : {std::pair{ControlId::NextBtn1, ControlId::TabSheet1},
                                     std::pair{ControlId::NextBtn2, ControlId::TabSheet2}}) {
    RECT button;
    GetWindowRect(form->Control(id), &button);
    MapWindowPoints(nullptr, form->Control(sheet_id), reinterpret_cast<POINT*>(&button), 2);
    // Positions are scaled from the design's 120 DPI: 536 * 192 / 120 = 857.6, so 858 pixels, and
    // the width of 53 becomes 85.
    EXPECT_EQ(Scale(536, kDpi), button.left) << Index(id);
    EXPECT_EQ(Scale(172, kDpi), button.top) << Index(id);
    EXPECT_EQ(Scale(53, kDpi), button.right - button.left) << Index(id);
    RECT sheet;
    GetClientRect(form->Control(sheet_id), &sheet);
    EXPECT_EQ(button.bottom + 4, sheet.bottom) << Index(id);  // the height is fitted again
  }
}

TEST_F(SetupFormTest, AtAnotherDpiGlyphsListsAndThePictureAreMadeForIt) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  const int start_dpi = WindowDpi(form->handle());
  // Taken at whatever DPI the test machine has, so the expected side is computed, unlike the fixed
  // 22 further down.
  EXPECT_EQ(Scale(GLYPH_SIZE, start_dpi), form->Glyphs().Side(Glyph::Next));
  GoToPage3(*form);
  HWND image = form->Control(ControlId::WizardImage);
  // STM_GETIMAGE returns the handle that the control shows, so comparing handles tells whether the
  // picture was replaced.
  const auto shown_picture = [image] { return reinterpret_cast<HBITMAP>(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0)); };
  const HBITMAP before = shown_picture();
  form->FormActivate();
  EXPECT_EQ(before, shown_picture()) << "a picture of the same size is not made again";

  constexpr int kDpi = 144;
  RECT suggested;
  GetWindowRect(form->handle(), &suggested);
  // The message speaks of the outer window, so some pixels are added to the client size for the
  // frame and the title.
  suggested.right = suggested.left + Scale(kFormClientSize.width, kDpi) + 16;
  suggested.bottom = suggested.top + Scale(kFormClientSize.height, kDpi) + 40;
  SendMessageA(form->handle(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&suggested));

  // Glyphs drawn for 144 DPI: 18 pixels at the design's 120 DPI make 22 here.
  for (Glyph glyph : {Glyph::Next, Glyph::Back, Glyph::Close, Glyph::Finish, Glyph::CloseX, Glyph::Browse})
    EXPECT_EQ(22, form->Glyphs().Side(glyph)) << static_cast<int>(glyph);

  // The set list, made before the change, measured again: its rows hold the larger text and
  // check boxes of 13 pixels at 96 DPI made for 144.
  HWND list = form->PrefSetsList().handle();
  RECT row;
  // The macro writes LVIR_BOUNDS into the rectangle before it sends the message, so the rectangle
  // needs no initial value.
  ASSERT_TRUE(ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS));
  int check_width = 0;
  int check_height = 0;
  ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_STATE), &check_width, &check_height);
  // 13 * 144 / 96 = 19.5, rounded up to 20.
  EXPECT_EQ(20, check_height);
  EXPECT_GE(row.bottom - row.top, check_height);
  EXPECT_GE(row.bottom - row.top, WindowTextHeight(list));
  // Upper bound: a row must hold one line of text, not grow to the height of two.
  EXPECT_LT(row.bottom - row.top, 2 * WindowTextHeight(list));

  // The picture made anew for the panel's new size, from the resource's own pixels.
  RECT area;
  GetClientRect(image, &area);
  const HBITMAP after = shown_picture();
  ASSERT_NE(before, after);
  const picture::Image original = LoadBitmapImage(GetModuleHandleA(nullptr), IDB_WIZARD_PICTURE);
  // Compared pixel by pixel with a fresh resampling of the resource. A picture scaled from the one
  // shown before would have lost detail and differ.
  EXPECT_EQ(picture::Resample(original, area.right, area.bottom, picture::kLanczos3), ImageFromBitmap(after));

  // The progress page, made after the change, has lines for the DPI as well.
  form->FinishBtnClick();
  ASSERT_TRUE(WaitForRun(*form));
  HWND progress = form->ProgressText().handle();
  const auto line_height = static_cast<int>(SendMessageA(progress, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_GE(line_height, WindowTextHeight(progress));
  // 16 pixels at 96 DPI make 24 at 144, so a line must be at least that high to hold the sign
  // whole.
  EXPECT_GE(line_height, FromSystemBase(16, kDpi));  // the error sign
}

TEST_F(SetupFormTest, CaptionsReachToThePagesMargin) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  // Brings all three pages into being; the controls of the hidden ones can still be measured.
  GoToPage3(*form);
  for (ControlId id : {ControlId::PathEditLabel, ControlId::ItemListLabel, ControlId::HelpCheck, ControlId::PrefsCheck}) {
    HWND control = form->Control(id);
    RECT r;
    GetWindowRect(control, &r);
    // Each control is measured against its own parent page, since the controls in this list lie on
    // two different pages.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    RECT page;
    GetClientRect(GetParent(control), &page);
    // The margin is scaled like the rest of the layout, so the right edge is worked out for the
    // window's current DPI.
    EXPECT_EQ(page.right - Scale(kPageMargin, WindowDpi(form->handle())), r.right) << Index(id);
  }
  for (ControlId id : {ControlId::PathEditLabel, ControlId::ItemListLabel, ControlId::PreferenceSetLabel})
    EXPECT_TRUE(GetWindowLongA(form->Control(id), GWL_STYLE) & SS_ENDELLIPSIS) << Index(id);
  // A caption that fits keeps its width, and its text: no "..." where nothing is cut.
  HWND sets_label = form->Control(ControlId::PreferenceSetLabel);
  RECT label;
  GetClientRect(sets_label, &label);
  // The label is exactly as wide as its text, not stretched to the margin like the captions above.
  EXPECT_EQ(WindowTextWidth(sets_label, Text(*form, ControlId::PreferenceSetLabel)), label.right);
}

}  // namespace
}  // namespace wizard
