#include "app/wizard/setup_form.h"

#include <windowsx.h>

#include <utility>
#include <vector>

#include "app/resources/resource_ids.h"
#include "app/uninstall/after_install.h"
#include "app/window/window_text.h"
#include "app/wizard/browse_for_ide_folder.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "install/ide/preference_set_list.h"
#include "install/ide/absolute_paths.h"
#include "install/ide/morvane_folder.h"
#include "install/ide/registered_folder.h"
#include "install/session/unattended_install.h"

namespace wizard {

namespace {

constexpr char kFormClass[] = "TSetupForm";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A fixed dialog border: no resizing, no maximising.
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::GlyphButton:
    case ControlKind::CheckBox:
    case ControlKind::CheckList:
    case ControlKind::ProgressText:
      return true;
    default:
      return false;
  }
}

}  // namespace

TSetupForm::TSetupForm(WizardOptions options, std::string program_dir, platform::Platform& fs)
    : options_(std::move(options)),
      program_dir_(std::move(program_dir)),
      fs_(fs),
      session_(mailbox_, "Setup.exe", {.after_install = uninstall::AfterInstallHook(fs, platform::TheSystem())}) {
  for (const std::string& line : options_.log_notes) session_.Log().Note(line);
}

TSetupForm::~TSetupForm() {
  // The run ends at its next file while the window goes; run_ then waits for it.
  run_.request_stop();
  DestroyWithoutQuitting();
}

bool TSetupForm::Create() {
  if (!CreateTopLevel(kFormClass, MAKEINTRESOURCEA(IDI_SETUP), kFormStyle, kFormExStyle, kDesignFormCaption)) {
    FailStartUp("The setup window could not be created.", "the setup window could not be created");
    EndLogWithoutRun();
    return false;
  }
  mailbox_.Address(window_, kRunNewsMessage);
  // The DPI is the one of the monitor the window is on, so it is known only now.
  dpi_ = WindowDpi(window_);
  ApplyDpi();
  const int client_width = Scale(kFormClientSize.width, dpi_);
  SizeAndCentre(client_width, FittedClientHeight(client_width, dpi_));
  // The pages' sheets and controls are made when each page is first shown, which keeps the
  // windows of the later pages out of the time until the wizard appears.
  CreateControlsOf(std::nullopt);
  picture_.Load(ProgramInstance(), Control(ControlId::WizardImage));
  // The window's end writes the log.
  if (!FormCreate()) {
    DestroyWithoutQuitting();
    return false;
  }
  return true;
}

void TSetupForm::Show() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

// --- start-up ---

bool TSetupForm::FormCreate() {
  // setup.ini, SetupDir, DataFolder and the path of the first *.lang of the data folder.
  if (const core::Status loaded = LoadSetupPack(pack_, program_dir_, fs_); !loaded.ok()) {
    FailStartUp(loaded.message(), loaded.message());
    return false;
  }
  if (pack_.LanguageFilePath.empty()) {
    const std::string folder = display::Quoted(display::Escaped(paths::RemoveBackslash(pack_.DataPath())));
    FailStartUp("Language file not found!\r\n\r\nNo *.lang file is in " + folder + ".",
                "no language file: no *.lang file is in " + folder);
    return false;
  }
  // No later install could tell whether this pack is older or newer than its own.
  if (const auto version = ReadPackVersion(pack_); !version.ok()) {
    FailStartUp(version.message(), version.message());
    return false;
  }
  // A file that does not load leaves the design captions; the wizard still works.
  language_file_.LoadFromFile(pack_.LanguageFilePath, fs_);
  StreamLog();

  item_states_ = ItemCheckStates(ReadProvidedItems(pack_));
  SetText(ControlId::TitlePanel, pack_.ReadSetupValue("Title", Text(ControlId::TitlePanel)));
  SetText(ControlId::languagePanel, language_file_.LanguageName);
  SetText(ControlId::SubTitlePanel, language_file_.Credits);
  SetWindowTextA(window_, WindowCaption(Text(ControlId::TitlePanel), Text(ControlId::languagePanel)).c_str());
  ShowPage(WizardPage::Folder);
  if (const auto proposed = ProposedIdeFolder(fs_); proposed.ok())
    SetText(ControlId::PathEdit, proposed.value());
  else  // an open command that is not text: the field keeps its design text
    ShowMessage(proposed.message(), MB_ICONERROR);
  return true;
}

// --- the handlers ---

void TSetupForm::FormActivate() {
  FitHeight();
  picture_.Fit();
}

void TSetupForm::NextBtnClick() {
  switch (NextActionOn(page_, Text(ControlId::PathEdit))) {
    case NextAction::Stay:
      return;
    case NextAction::AskForFolder:
      ShowMessage(Text(ControlId::PathEditLabel), MB_ICONWARNING);
      SetFocus(Control(ControlId::PathEdit));
      return;
    case NextAction::ShowItems:
      if (const std::string why = NotMorvaneFolderReason(Text(ControlId::PathEdit), fs_); !why.empty()) {
        if (Ask(why + ".\r\n\r\nInstall into it anyway?", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
          SetFocus(Control(ControlId::PathEdit));
          return;
        }
      }
      ShowPage(WizardPage::Items);
      return;
    case NextAction::ListPreferenceSets:
      ListPreferenceSetsAndShow();
      return;
  }
}

void TSetupForm::BackBtnClick() {
  const WizardPage before = PageBefore(page_);
  if (before != page_) ShowPage(before);
}

void TSetupForm::CloseBtnClick() {
  if (page_ != WizardPage::Progress && !ConfirmExit()) return;
  if (window_) DestroyWindow(window_);
}

void TSetupForm::FinishBtnClick() {
  if (Running()) return;
  InstallChoices choices;
  choices.ide_folder = Text(ControlId::PathEdit);
  for (const ItemInfo& info : kItems)
    if (IsChecked(ItemCheckId(info.item))) choices.items.insert(info.item);
  choices.pref_sets = pref_sets_list_.Entries();
  choices.passed_over_sets = passed_over_sets_;
  choices.language_name = language_file_.LanguageName;
  // Page 1 keeps what the user typed; the run records, registers and guards the folder absolute.
  if (const core::Status absolute = MakePathsAbsolute(choices, fs_); !absolute.ok()) {
    ShowMessage(absolute.message(), MB_ICONERROR);
    return;
  }
  if (!options_.force && (!MorvaneClosed(choices.ide_folder) || !OlderVersionAccepted(choices.ide_folder))) return;
  StartRun(std::move(choices));
}

void TSetupForm::BrowseBtnClick() {
  const auto folder = BrowseForIdeFolder(DirBrowser, window_, language_file_, Text(ControlId::PathEdit),
                                         Text(ControlId::PathEditLabel));
  if (folder) SetText(ControlId::PathEdit, *folder);
}

// --- pages ---

void TSetupForm::ListPreferenceSetsAndShow() {
  const auto listed = ListPreferenceSets(Text(ControlId::PathEdit), fs_);
  if (!listed.ok()) {
    ShowMessage(listed.message(), MB_ICONERROR);
    return;
  }
  const std::vector<PreferenceSetEntry>& sets = listed.value().entries;
  passed_over_sets_ = listed.value().passed_over;
  EnsurePage(WizardPage::PreferenceSets);  // the list is filled before the page shows
  // Rebuilt on every visit: marks set on an earlier visit of page 3 do not survive.
  pref_sets_list_.Clear();
  for (const PreferenceSetEntry& set : sets) pref_sets_list_.Add(set.name, set.file, set.checked);
  ShowPage(WizardPage::PreferenceSets);
  pref_sets_list_.SelectFirst();
}

// What start-up puts into the page's controls: translated captions and the items' checks.
void TSetupForm::FillPage(WizardPage page) {
  for (const CaptionRow& row : CaptionRows()) {
    if (PageOf(row.control) == page) SetText(row.control, TranslatedCaption(language_file_, row, Text(row.control)));
  }
  for (const ItemCheckState& item : item_states_) {
    if (PageOf(item.check) != page) continue;
    Button_SetCheck(Control(item.check), item.provided ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(Control(item.check), item.provided);
  }
}

void TSetupForm::EnsurePage(WizardPage page) {
  bool& created = page_created_[static_cast<size_t>(page)];
  if (created) return;
  created = true;
  CreateControlsOf(page);
  FillPage(page);
}

// Pages change only here: the sheets have no tabs, so the user has no other way.
void TSetupForm::ShowPage(WizardPage page) {
  EnsurePage(page);
  page_ = page;
  for (ControlId sheet : kPageSheets) {
    if (Control(sheet)) ShowWindow(Control(sheet), sheet == SheetOf(page) ? SW_SHOW : SW_HIDE);
  }
  FocusFirstControlOf(page);
}

void TSetupForm::FocusFirstControlOf(WizardPage page) {
  for (const ControlSpec& spec : FormLayout()) {
    if (spec.parent != SheetOf(page) || !TakesFocus(spec.kind)) continue;
    if (!IsWindowEnabled(Control(spec.id))) continue;
    SetFocus(Control(spec.id));
    return;
  }
}

// --- helpers ---

std::string TSetupForm::Text(ControlId id) const { return WindowText(Control(id)); }

void TSetupForm::SetText(ControlId id, const std::string& text) {
  SetWindowTextA(Control(id), text.c_str());
  if (SpecOf(id).auto_size) FitAutoSizeLabel(id);
}

bool TSetupForm::IsChecked(ControlId id) const { return Button_GetCheck(Control(id)) == BST_CHECKED; }

void TSetupForm::ShowMessage(const std::string& message, UINT icon) { Ask(message, MB_OK | icon); }

int TSetupForm::Ask(const std::string& question, UINT buttons_and_icon) {
  // Before the window is made (or once it is gone) the box goes by the design caption.
  const std::string caption = window_ ? WindowText(window_) : kDesignFormCaption;
  // Every box of the wizard comes here: its paragraphs stay, any other control character in
  // the outside text it holds shows escaped.
  return MessageBoxA(window_, display::Escaped(question, display::LineBreaks::KeptCrLf).c_str(), caption.c_str(),
                     buttons_and_icon);
}

void TSetupForm::DestroyWithoutQuitting() {
  quit_on_destroy_ = false;
  if (window_) DestroyWindow(window_);
}

}  // namespace wizard
