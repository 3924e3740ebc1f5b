// Page 4 while the install run goes and after it: the form keeps answering a long run and
// the wait for another run of the folder, Cancel stops it with every set as it was, the
// line under the bar and the exit code say how it ended, and a running Morvane is asked
// about first.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "app/window/window_text.h"
#include "app/wizard/setup_form.h"
#include "platform/system.h"
#include "wizard_fixture.h"

namespace wizard {
namespace {

using app_testing::PressKey;
using app_testing::Pump;
using app_testing::WaitForRun;
using testing::HasSubstr;

// With letter.txt, the language file and the help file this makes the 303 files that the status
// texts below count.
constexpr int kLargeFiles = 300;

// Asks the form's window from another thread, as the system and other programs do, whether
// it answers, for as long as the run goes.
class AnswerProbe {
 public:
  // The thread starts asking as soon as the object is made, so the window has to exist by then and
  // its thread has to keep handling messages.
  explicit AnswerProbe(HWND window)
      : thread_([this, window](std::stop_token stop) {
          while (!stop.stop_requested()) {
            DWORD_PTR result = 0;
            // WM_NULL does nothing in the window, so an answer shows just that its thread handles
            // messages. Zero comes back when none arrives within a second or the system takes the
            // window for hung.
            const bool answered =
                SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result) != 0;
            (answered ? answered_ : unanswered_) += 1;
            // Counted apart from the timeouts: this is the system's own judgement of the window.
            if (IsHungAppWindow(window)) hung_ += 1;
            // A short pause keeps the probe from flooding the window it measures.
            Sleep(5);
          }
        }) {}

  // The counters are atomic because the test may read them while the probe's thread still adds to
  // them.
  int answered() const { return answered_; }
  int unanswered() const { return unanswered_; }
  int hung() const { return hung_; }
  // The counts are final once the thread is joined. Call it once at most: joining a thread that
  // has already been joined throws.
  void Stop() {
    thread_.request_stop();
    thread_.join();
  }

 private:
  std::atomic<int> answered_{0};
  std::atomic<int> unanswered_{0};
  std::atomic<int> hung_{0};
  // Declared last, so the counters exist before the thread uses them, and the thread is stopped
  // and joined before they go, even when a failed assertion leaves the test without Stop().
  std::jthread thread_;
};

class WizardRunTest : public app_testing::WizardTest {
 protected:
  // A pack with many large templates, for a run that lasts.
  void AddLargeTemplates() {
    // 1 << 20 is 1,048,576 bytes, so the 300 files give the run some 300 MB to copy: long enough
    // to press keys and look at the form in between.
    const std::string megabyte(1 << 20, 'x');
    for (int i = 0; i < kLargeFiles; ++i) pack_.Write("Data\\Templates\\large" + std::to_string(i) + ".txt", megabyte);
  }

  // The contents of the three preference files, keyed by name, so that two snapshots compare with
  // a single ==.
  std::map<std::string, std::string> SetsNow() const {
    std::map<std::string, std::string> sets;
    for (const char* set : {"Preferences\\Default\\a.ini", "Preferences\\Default\\b.ini"}) sets[set] = ide_.Read(set);
    sets["c.ini"] = ide_.Read("Preferences\\" + user_ + "\\c.ini");
    return sets;
  }

  // Read from the disk rather than from the form, so it also tells how far a run has come when the
  // status line lags. A folder not made yet counts as 0, as directory_iterator would throw on it.
  int TemplatesArrived() const {
    int arrived = 0;
    const auto folder = ide_.native() / "fixture" / "Templates";
    if (!std::filesystem::exists(folder)) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) arrived += entry.is_regular_file() ? 1 : 0;
    return arrived;
  }
};

TEST_F(WizardRunTest, TheFormAnswersThroughoutALongRunAndTakesNoKeyFromItAfterwards) {
  AddLargeTemplates();
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  // The click returns with the run still going; from here the test has to pump messages itself
  // until Running() turns false.
  form->FinishBtnClick();
  ASSERT_TRUE(form->Running());
  AnswerProbe probe(form->handle());

  // Pumped as the program's loop does, noting what the line under the bar said.
  const std::regex copying(R"((\d+) of 303 files)");
  bool seen_between = false;
  bool enter_pressed = false;
  while (form->Running()) {
    // With no handles given, this waits for messages alone and gives up after 20 ms, so Running()
    // is looked at again even when nothing arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump(*form);
    std::smatch match;
    const std::string status = WindowText(form->Control(ControlId::RunStatus));
    // The whole text has to match, so the closing "Installed: 303 files, ..." is not taken for
    // progress.
    if (std::regex_match(status, match, copying)) {
      const int copies = std::stoi(match[1]);
      // Neither 0 nor 303 counts: the line has to show a state in the middle of the run.
      seen_between = seen_between || (copies > 0 && copies < 303);
      // Past ten copies the run is well under way, and the flag keeps the key to a single press.
      if (copies > 10 && !enter_pressed) {
        // Enter in the progress text while the run goes: page 4 has no forward button.
        PressKey(form->ProgressText().handle(), VK_RETURN);
        enter_pressed = true;
      }
    }
  }
  probe.Stop();

  EXPECT_TRUE(seen_between) << "the line under the bar never showed the run between its start and end";
  EXPECT_TRUE(enter_pressed);
  // Without this the two zeros below would also hold for a probe that never got to ask.
  EXPECT_GT(probe.answered(), 10);
  EXPECT_EQ(0, probe.unanswered());
  EXPECT_EQ(0, probe.hung());
  // Counts the templates alone: 300 + 1 = 301. The status line's 303 adds the language file and
  // the help file.
  EXPECT_EQ(kLargeFiles + 1, TemplatesArrived());  // and letter.txt
  EXPECT_EQ("Installed: 303 files, 2 preference sets updated.", WindowText(form->Control(ControlId::RunStatus)));

  // The key pressed during the run is not waiting to close the form now that Close has the focus.
  EXPECT_FALSE(Pump(*form));
  // The window has to be there still, or the Enter below would prove nothing about Close.
  ASSERT_NE(nullptr, form->handle());
  EXPECT_EQ(form->Control(ControlId::CloseBtnX), GetFocus());
  // The same key, pressed again now, does close the form, so the earlier one was dropped and not
  // merely without effect on the button.
  PressKey(GetFocus(), VK_RETURN);
  EXPECT_TRUE(Pump(*form));
  EXPECT_EQ(kExitOk, form->ExitCode());
  const std::string log = logs_.Read("setup.log");
  EXPECT_THAT(log, HasSubstr("Items: help, templates, preferences\r\n"));
  EXPECT_THAT(log, HasSubstr("Outcome: installed\r\nExit code: 0\r\n"));
  // Told to the log, not to page 4, whose lines and status are the install's.
  EXPECT_THAT(log, HasSubstr("Uninstaller registered in the list of installed programs: "));
  // The search text lacks its first letter so that both "Uninstaller" and "uninstaller" are found.
  for (int i = 0; i < form->ProgressText().Count(); ++i)
    EXPECT_THAT(form->ProgressText().Line(i), testing::Not(HasSubstr("ninstaller")));
}

TEST_F(WizardRunTest, CancelStopsAtAFileAndLeavesEverySetAsItWas) {
  AddLargeTemplates();
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  // Taken before Finish, since the run is what might change the sets.
  const auto sets_before = SetsNow();
  form->FinishBtnClick();
  ASSERT_TRUE(form->Running());
  // While the run goes, Cancel is the button to use and Close is shut off; afterwards Cancel is
  // hidden and Close has the focus.
  EXPECT_TRUE(IsWindowEnabled(form->Control(ControlId::CancelRunBtn)));
  EXPECT_FALSE(IsWindowEnabled(form->Control(ControlId::CloseBtnX)));

  // Cancel once the copies are under way, with Esc as a user would.
  while (form->Running() && TemplatesArrived() < 5) {
    // A wait of at most 10 ms keeps the look at the folder frequent, so that Esc comes early in
    // the 301 templates.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump(*form);
  }
  // On a fast disk the run could be over already; stopping here names that cause instead of
  // failing on the texts further down.
  ASSERT_TRUE(form->Running()) << "the run ended before it could be cancelled";
  PressKey(form->ProgressText().handle(), VK_ESCAPE);
  ASSERT_TRUE(WaitForRun(*form));

  EXPECT_EQ(sets_before, SetsNow());
  const int arrived = TemplatesArrived();
  // Fewer than the large files alone, so the stop came in the middle of the copying.
  EXPECT_LT(arrived, kLargeFiles);
  const TProgressText& progress = form->ProgressText();
  // Copied before the stop: the language file, the help file and the templates that arrived.
  const int copied = 2 + arrived;
  // With 5 templates arrived, for example, both texts have to say 7 files, so the reported number
  // is tied to what is on the disk.
  EXPECT_EQ("Install cancelled: " + std::to_string(copied) +
                " files copied before the stop; no preference set was changed.",
            progress.Line(progress.Count() - 1));
  EXPECT_EQ("Cancelled: " + std::to_string(copied) + " files copied; no preference set was changed.",
            WindowText(form->Control(ControlId::RunStatus)));
  EXPECT_EQ(kExitCancelled, form->ExitCode());
  EXPECT_FALSE(IsWindowVisible(form->Control(ControlId::CancelRunBtn)));
  EXPECT_EQ(form->Control(ControlId::CloseBtnX), GetFocus());
  EXPECT_THAT(logs_.Read("setup.log"), HasSubstr("Outcome: cancelled\r\nExit code: 3\r\n"));
}

TEST_F(WizardRunTest, AFailedRunMarksItsLinesAndSaysSoUnderTheBar) {
  // The ".." in the first entry leads out of the data folder, so the run refuses it, goes on to
  // its end and reports one refused line.
  pack_.Write("setup.ini", "[Setup]\r\nDataDir=Data\r\nFiles=..\\evil.txt\r\n=extra.txt\r\n");
  pack_.Write("Data\\extra.txt", "extra");
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  form->FinishBtnClick();
  ASSERT_TRUE(WaitForRun(*form));

  EXPECT_EQ("Finished with errors: 1 refused line; see the lines marked.",
            WindowText(form->Control(ControlId::RunStatus)));
  EXPECT_EQ(kExitFailed, form->ExitCode());
  const TProgressText& progress = form->ProgressText();
  int marked = 0;
  for (int i = 0; i < progress.Count(); ++i) {
    const bool failure = progress.Line(i).starts_with("Refused ") || progress.Line(i).starts_with("Install finished");
    // Checked both ways: the failure lines are marked and the other lines are not.
    EXPECT_EQ(failure, progress.IsFailure(i)) << progress.Line(i);
    marked += progress.IsFailure(i) ? 1 : 0;
  }
  // The refused entry and the closing "Install finished" line.
  EXPECT_EQ(2, marked);
  EXPECT_THAT(logs_.Read("setup.log"), HasSubstr("Outcome: finished with errors\r\nExit code: 1\r\n"));
}

// Morvane started from the IDE folder: the example IDE's program, copied there.
class RunningMorvane {
 public:
  // The example IDE lies beside the folder of the test program: for out\tests\t.exe it is
  // out\example-ide\Morvane.exe. It runs from a copy inside the IDE folder, because the form's
  // question names the program by that path.
  explicit RunningMorvane(const testing_support::TempDir& ide) {
    char test_program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, test_program, MAX_PATH);
    const std::filesystem::path built =
        std::filesystem::path(test_program).parent_path().parent_path() / "example-ide" / "Morvane.exe";
    std::filesystem::copy_file(built, ide.native() / "Morvane.exe", std::filesystem::copy_options::overwrite_existing);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Quoted because no program name is passed separately: in a path with spaces CreateProcess
    // would otherwise try the part before the first space.
    std::string command = "\"" + ide.core("Morvane.exe") + "\"";
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
      throw std::runtime_error("cannot start " + built.string());
    // Waits until the program has started up and is idle, for ten seconds at most.
    WaitForInputIdle(process_.hProcess, 10000);
  }
  ~RunningMorvane() { End(); }
  RunningMorvane(const RunningMorvane&) = delete;
  RunningMorvane& operator=(const RunningMorvane&) = delete;

  // Ends the program and gives up both handles. Clearing process_ makes a second call return at
  // once, so the destructor may follow an explicit End().
  void End() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    // TerminateProcess returns before the process is gone; without the wait the next Finish might
    // still find it running.
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
  }

 private:
  PROCESS_INFORMATION process_{};
};

TEST_F(WizardRunTest, ARunningMorvaneIsNamedAndWaitedForUnlessForced) {
  RunningMorvane morvane(ide_);
  struct Case {
    const char* name;
    bool force;
    std::vector<int> answers;
    size_t boxes;
  } cases[] = {
      {"cancelled", false, {IDCANCEL}, 1},
      {"retried while it still runs, then cancelled", false, {IDRETRY, IDCANCEL}, 2},
      {"forced", true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = ShownForm({.force = c.force});
    ASSERT_TRUE(form);
    GoToPage3(*form);
    // The catcher keeps the boxes of earlier cases, so each case counts from where the last one
    // stopped.
    const size_t shown = boxes_.boxes().size();
    // Queued before the click, because the boxes open and are answered inside FinishBtnClick.
    for (int answer : c.answers) boxes_.Answer(answer);
    form->FinishBtnClick();
    ASSERT_EQ(shown + c.boxes, boxes_.boxes().size());
    for (size_t i = shown; i < boxes_.boxes().size(); ++i) {
      EXPECT_THAT(boxes_.boxes()[i].text, HasSubstr("Morvane is running (" + ide_.core("Morvane.exe") + ")"));
      EXPECT_EQ(LoadIconA(nullptr, IDI_WARNING), boxes_.boxes()[i].icon);
    }
    // A refused case stays on page 3 with no run; a forced one is on page 4 already.
    EXPECT_EQ(c.force, form->Running());
    EXPECT_EQ(c.force ? WizardPage::Progress : WizardPage::PreferenceSets, ShownPage(*form));
    // Ends the forced run before its form is destroyed and the next case begins; where no run
    // began, it has to be true as well.
    EXPECT_TRUE(WaitForRun(*form));
  }

  // Once it has ended, Finish goes straight on.
  morvane.End();
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  const size_t shown = boxes_.boxes().size();
  form->FinishBtnClick();
  EXPECT_EQ(shown, boxes_.boxes().size());
  EXPECT_EQ(WizardPage::Progress, ShownPage(*form));
  EXPECT_TRUE(WaitForRun(*form));
}

TEST_F(WizardRunTest, AnotherRunOfTheFolderIsWaitedForOnPageFourWhileTheFormAnswers) {
  // Held on the test's thread, as another install's process would hold it.
  auto held = platform::TheSystem().LockFolder(ide_.core(), std::chrono::milliseconds::zero());
  ASSERT_TRUE(held.ok() && held.value()) << held.message();
  // The lock lasts as long as this pointer holds it, which lets the test choose the moment the
  // folder becomes free.
  std::unique_ptr<platform::FolderLock> other_run = std::move(held).value();
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  form->FinishBtnClick();
  ASSERT_TRUE(form->Running());
  AnswerProbe probe(form->handle());

  // Looks through all the lines, as the notice need not stand at a fixed place.
  const auto waiting_shown = [&form] {
    for (int i = 0; i < form->ProgressText().Count(); ++i)
      if (form->ProgressText().Line(i).find("Waiting for another install or undo of") != std::string::npos) return true;
    return false;
  };
  // 500 rounds of up to 20 ms give the notice about ten seconds to appear.
  for (int i = 0; i < 500 && !waiting_shown(); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump(*form);
  }
  EXPECT_TRUE(waiting_shown());
  EXPECT_TRUE(form->Running());
  // No template may arrive while the other run holds the folder.
  EXPECT_EQ(0, TemplatesArrived());
  // Frees the folder; the waiting run then goes on by itself, without another click.
  other_run.reset();
  EXPECT_TRUE(WaitForRun(*form));
  probe.Stop();
  EXPECT_EQ(0, probe.unanswered());
  EXPECT_EQ(0, probe.hung());
  EXPECT_THAT(WindowText(form->Control(ControlId::RunStatus)), testing::StartsWith("Installed: "));
  // Just letter.txt, as this pack has no large templates.
  EXPECT_EQ(1, TemplatesArrived());
}

// An older pack over a newer one: Finish asks first (default No), as it asks of a running
// Morvane, and installs only on Yes.
TEST_F(WizardRunTest, AnOlderPackOverANewerOneIsAskedAboutFirst) {
  // Both versions are appended to the same text, so the two packs differ in nothing but their
  // version.
  const std::string setup_ini = pack_.Read("setup.ini");
  pack_.Write("setup.ini", setup_ini + "Version=2.0\r\n");
  {
    auto form = ShownForm();
    ASSERT_TRUE(form);
    GoToPage3(*form);
    form->FinishBtnClick();
    ASSERT_TRUE(WaitForRun(*form));
  }
  pack_.Write("setup.ini", setup_ini + "Version=1.5\r\n");
  const std::string record_before = ide_.Read("fixture\\Uninstall\\Record.ini");
  ASSERT_THAT(record_before, HasSubstr("Version=2.0\r\n"));
  // No has to come first: it leaves 2.0 installed for the second round, whereas Yes replaces it
  // with 1.5.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    auto form = ShownForm();
    ASSERT_TRUE(form);
    GoToPage3(*form);
    const size_t shown = boxes_.boxes().size();
    boxes_.Answer(answer);
    form->FinishBtnClick();
    ASSERT_EQ(shown + 1, boxes_.boxes().size());
    const auto& box = boxes_.boxes()[shown];
    EXPECT_THAT(box.text, HasSubstr("version 2.0 of the pack is installed in \"" + ide_.core() +
                                    "\", newer than this pack's 1.5"));
    EXPECT_EQ(IDNO, box.default_button);
    EXPECT_EQ(LoadIconA(nullptr, IDI_WARNING), box.icon);
    EXPECT_EQ(answer == IDYES, form->Running());
    EXPECT_EQ(answer == IDYES ? WizardPage::Progress : WizardPage::PreferenceSets, ShownPage(*form));
    EXPECT_TRUE(WaitForRun(*form));
    if (answer == IDNO) {
      // Equal to the last byte: a refused install leaves no trace in the record.
      EXPECT_EQ(ide_.Read("fixture\\Uninstall\\Record.ini"), record_before);
    }
  }
  const std::string record = ide_.Read("fixture\\Uninstall\\Record.ini");
  // A later install stands further down in the record, so the last "[Install " section is the one
  // to read; were there none, substr would throw and fail the test.
  EXPECT_THAT(record.substr(record.rfind("[Install ")), HasSubstr("Version=1.5\r\n"));
}

TEST_F(WizardRunTest, PageFourHasNoKeyboardTrap) {
  auto form = ShownForm();
  ASSERT_TRUE(form);
  GoToPage3(*form);
  form->FinishBtnClick();
  ASSERT_TRUE(WaitForRun(*form));
  HWND text = form->ProgressText().handle();
  HWND close = form->Control(ControlId::CloseBtnX);
  // Starts in the progress text and goes once round: Tab has to lead out to Close, and from there
  // back to the text.
  SetFocus(text);
  PressKey(text, VK_TAB);
  Pump(*form);
  EXPECT_EQ(close, GetFocus());
  PressKey(close, VK_TAB);
  Pump(*form);
  EXPECT_EQ(text, GetFocus());
}

}  // namespace
}  // namespace wizard
