#pragma once
// TSetupForm: the four-page wizard. Page 1 asks for the IDE folder, page 2 for the
// translated items, page 3 for the preference sets to update, and page 4 shows the install
// run's progress. Start-up, navigation and the run itself are the engine's; the form
// gathers the user's choices and shows what happens. The run goes on a thread of its own
// (install_job.h) while the form keeps answering; every session ends with a log.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/controls/check_list.h"
#include "app/controls/glyph_images.h"
#include "app/controls/progress_page.h"
#include "app/controls/tool_tips.h"
#include "app/gdi/dpi.h"
#include "app/window/top_level_window.h"
#include "app/shell_browser/shell_browser.h"
#include "app/wizard/form_fonts.h"
#include "app/wizard/form_layout.h"
#include "app/wizard/form_startup.h"
#include "app/wizard/run_mailbox.h"
#include "app/wizard/wizard_options.h"
#include "app/wizard/wizard_pages.h"
#include "app/wizard/wizard_picture.h"
#include "formats/language_file.h"
#include "install/session/exit_code.h"
#include "install/session/install_session.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"

namespace wizard {

class TSetupForm : public TopLevelWindow {
 public:
  // program_dir: the folder holding setup.ini (with or without a trailing "\").
  explicit TSetupForm(WizardOptions options = {}, std::string program_dir = platform::ProgramDir(),
                      platform::Platform& fs = platform::SystemPlatform());
  ~TSetupForm() override;
  TSetupForm(const TSetupForm&) = delete;
  TSetupForm& operator=(const TSetupForm&) = delete;

  // Creates the window, hidden, and runs FormCreate. False when start-up could not go on:
  // the reason has been shown and the window is gone, so the program ends.
  bool Create();
  void Show();
  // One message of the program's loop: Enter and Esc stand for the page's buttons, Tab
  // moves the focus, everything else goes to its window.
  void ProcessMessage(MSG& msg) override;

  // The controls of a page are made when the page is first shown; none before.
  HWND Control(ControlId id) const { return controls_[static_cast<size_t>(Index(id))]; }
  WizardPage ActivePage() const { return page_; }
  TCheckList& PrefSetsList() { return pref_sets_list_; }
  const TProgressText& ProgressText() const { return progress_.Text(); }
  const TGlyphImages& Glyphs() const { return glyphs_; }
  // From the install run's start until the form has taken its end.
  bool Running() const { return run_.joinable(); }
  // What the program ends with (install/exit_code.h): kExitOk when the run installed
  // everything, kExitFailed when something failed, kExitCancelled when the user left
  // before the run or cancelled it, kExitUsage when start-up failed.
  int ExitCode() const { return exit_code_; }

  // The handlers. FormCreate returns false when it showed why the program must end.
  bool FormCreate();
  void FormActivate();
  void NextBtnClick();
  void BackBtnClick();
  void CloseBtnClick();
  void FinishBtnClick();
  void BrowseBtnClick();
  void CancelBtnClick();

 private:
  // setup_form_messages.cpp
  static constexpr UINT kRunNewsMessage = WM_APP + 1;  // the mailbox holds news of the run
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void ButtonClick(ControlId id);
  bool ClickFirstEnabled(std::span<const ButtonRole> roles);
  bool KeyDown(HWND target, WPARAM key);
  // WM_NEXTDLGCTL, as the dialog manager sends it for a label's access key.
  void MoveFocus(WPARAM target_or_backwards, bool to_target);

  // setup_form_controls.cpp
  void CreateControlsOf(std::optional<WizardPage> page);
  HWND CreateControl(const ControlSpec& spec, const PixelRect& place);
  void MakeToolTipsOnHover(HWND under_mouse);
  std::optional<ControlId> ControlOf(HWND control) const;
  // The frames of the layout table, drawn on the form itself.
  void PaintFrames();
  void FitHeight();
  void ArrangeControls(bool aligned_only);
  // Moved to a monitor of another DPI, in the place the system suggests.
  void DpiChanged(int dpi) override;
  // Fonts, glyphs and the lists' measures for the form's DPI.
  void ApplyDpi();
  // The control's font for the form's DPI, and the measures that follow from it.
  void FitToFont(const ControlSpec& spec);
  void FitAutoSizeLabel(ControlId id);

  // setup_form_run.cpp
  // False when Morvane runs from the folder and the user would not wait for it to end.
  bool MorvaneClosed(const std::string& folder);
  // False when the folder holds a newer version of the pack and the user would not install
  // the older one over it.
  bool OlderVersionAccepted(const std::string& folder);
  void StartRun(InstallChoices choices);
  void TakeRunNews();
  void ShowReports(std::vector<std::string> reports);
  void EndRun(const RunEnd& end);

  // setup_form_exit.cpp
  // Pages 1 to 3: true when the user confirms leaving with nothing installed.
  bool ConfirmExit();
  // A start-up that cannot go on: shows the message, and the log keeps the reason.
  void FailStartUp(const std::string& shown, const std::string& reason);
  // The log of a session that ends without a run.
  void EndLogWithoutRun();
  // The log goes to its file from now on; the first call settles the file's name, from what
  // start-up has read of the pack by then.
  void StreamLog();

  // setup_form.cpp
  void ListPreferenceSetsAndShow();
  void FillPage(WizardPage page);
  void EnsurePage(WizardPage page);
  void ShowPage(WizardPage page);
  void FocusFirstControlOf(WizardPage page);
  std::string Text(ControlId id) const;
  void SetText(ControlId id, const std::string& text);
  bool IsChecked(ControlId id) const;
  void ShowMessage(const std::string& message, UINT icon);
  int Ask(const std::string& question, UINT buttons_and_icon);
  void DestroyWithoutQuitting();

  WizardOptions options_;
  std::string program_dir_;
  platform::Platform& fs_;
  SetupPack pack_;
  TLanguageFile language_file_;
  // The run's sink; the session's log wraps it, keeping what the user sees.
  RunMailbox mailbox_;
  InstallSession session_;
  int exit_code_ = kExitCancelled;
  bool run_started_ = false;
  bool log_ended_ = false;
  bool showing_reports_ = false;
  std::vector<std::string> pending_reports_;
  int run_total_ = 0;

  std::array<HWND, kControlCount> controls_{};
  SIZE laid_out_{};  // the client size the controls were last placed for
  std::array<bool, kPageSheets.size()> page_created_{};
  // Read from setup.ini at start-up, shown when the items' page is made.
  std::array<ItemCheckState, kItems.size()> item_states_{};
  int dpi_ = kDesignDpi;
  std::unique_ptr<TFormFonts> fonts_;
  TGlyphImages glyphs_;
  TToolTips tool_tips_;
  TWizardPicture picture_;
  TCheckList pref_sets_list_;
  std::vector<PassedOverSet> passed_over_sets_;  // of the last listing: lines on the progress text
  TProgressPage progress_;  // page 4
  TShellBrowser DirBrowser;
  WizardPage page_ = WizardPage::Folder;
  HWND last_focus_ = nullptr;  // given back when the form is activated again
  bool quit_on_destroy_ = true;
  // Last, so that it is gone, the run asked to stop and waited for, before anything the run
  // uses.
  std::jthread run_;
};

}  // namespace wizard
