#pragma once
// TSetupForm: the four-page wizard. Page 1 asks for the IDE folder, page 2 for the
// translated items, page 3 for the preference sets to update, and page 4 shows the install
// run's progress. Start-up, navigation and the run itself are the engine's; the form
// gathers the user's choices and shows what happens.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/controls/check_list.h"
#include "app/controls/glyph_images.h"
#include "app/controls/progress_text.h"
#include "app/controls/tool_tips.h"
#include "app/gdi/dpi.h"
#include "app/shell_browser/shell_browser.h"
#include "app/wizard/form_fonts.h"
#include "app/wizard/form_layout.h"
#include "app/wizard/form_startup.h"
#include "app/wizard/wizard_pages.h"
#include "app/wizard/wizard_picture.h"
#include "formats/language_file.h"
#include "install/install_run.h"
#include "install/setup_pack.h"
#include "platform/platform.h"

namespace wizard {

// The form is the install run's progress sink: its lines go to the progress text.
class TSetupForm : private ProgressSink {
 public:
  // program_dir: the folder holding setup.ini (with or without a trailing "\").
  explicit TSetupForm(std::string program_dir = platform::ProgramDir(),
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
  void ProcessMessage(MSG& msg);

  HWND handle() const { return window_; }
  // The controls of a page are made when the page is first shown; none before.
  HWND Control(ControlId id) const { return controls_[static_cast<size_t>(Index(id))]; }
  WizardPage ActivePage() const { return page_; }
  TCheckList& PrefSetsList() { return pref_sets_list_; }

  // The handlers. FormCreate returns false when it showed why the program must end.
  bool FormCreate();
  void FormActivate();
  void NextBtnClick();
  void BackBtnClick();
  void CloseBtnClick();
  void FinishBtnClick();
  void BrowseBtnClick();

  void AddToLog(const std::string& line) override;

 private:
  void ReportFailure(const std::string& message) override;

  // setup_form_messages.cpp
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void ButtonClick(ControlId id);
  bool ClickFirstEnabled(std::span<const ButtonRole> roles);
  bool KeyDown(HWND target, WPARAM key);

  // setup_form_controls.cpp
  void CreateControlsOf(std::optional<WizardPage> page);
  HWND CreateControl(const ControlSpec& spec, const PixelRect& place);
  std::optional<ControlId> ControlOf(HWND control) const;
  void FitHeight();
  void ArrangeControls(bool aligned_only);
  void FormDpiChanged(int dpi, const RECT& suggested);
  void FitAutoSizeLabel(ControlId id);

  // setup_form.cpp
  void SizeAndCentre();
  void ListPreferenceSetsAndShow();
  void FillPage(WizardPage page);
  void EnsurePage(WizardPage page);
  void ShowPage(WizardPage page);
  void FocusFirstControlOf(WizardPage page);
  std::string Text(ControlId id) const;
  void SetText(ControlId id, const std::string& text);
  bool IsChecked(ControlId id) const;
  void ShowMessage(const std::string& message, UINT icon);
  void DestroyWithoutQuitting();

  std::string program_dir_;
  platform::Platform& fs_;
  SetupPack pack_;
  TLanguageFile language_file_;

  HWND window_ = nullptr;
  std::array<HWND, kControlCount> controls_{};
  std::array<bool, kPageSheets.size()> page_created_{};
  // Read from setup.ini at start-up, shown when the items' page is made.
  std::array<ItemCheckState, kItems.size()> item_states_{};
  int dpi_ = kDesignDpi;
  std::unique_ptr<TFormFonts> fonts_;
  TGlyphImages glyphs_;
  TToolTips tool_tips_;
  TWizardPicture picture_;
  TCheckList pref_sets_list_;
  TProgressText info_text_;
  TShellBrowser DirBrowser;
  WizardPage page_ = WizardPage::Folder;
  HWND last_focus_ = nullptr;  // given back when the form is activated again
  bool quit_on_destroy_ = true;
};

}  // namespace wizard
