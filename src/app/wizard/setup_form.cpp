#include "app/wizard/setup_form.h"

#include <windowsx.h>

#include <exception>
#include <utility>
#include <vector>

#include "app/resources/resource_ids.h"
#include "app/wizard/browse_for_ide_folder.h"
#include "app/wizard/dpi.h"
#include "app/wizard/form_startup.h"
#include "app/wizard/panel_window.h"
#include "app/wizard/window_text_width.h"
#include "install/preference_sets.h"

namespace wizard {

namespace {

constexpr char kFormClass[] = "TSetupForm";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A fixed dialog border: no resizing, no maximising.
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
// Control ids start above IDOK, IDCANCEL and their kin.
constexpr int kFirstControlId = 1000;

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(instance, kFormClass, &existing)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SETUP));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kFormClass;
  RegisterClassExA(&wc);
}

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

HWND CreateStandardControl(const char* window_class, const char* text, DWORD style, DWORD ex_style, HWND parent,
                           int control_id, const PixelRect& place) {
  return CreateWindowExA(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                         place.width, place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)),
                         ProgramInstance(), nullptr);
}

}  // namespace

TSetupForm::TSetupForm(std::string program_dir, platform::Platform& fs)
    : program_dir_(std::move(program_dir)), fs_(fs), glyphs_(ProgramInstance()) {
  DirBrowser.Domain = sdDrives;
}

TSetupForm::~TSetupForm() { DestroyWithoutQuitting(); }

bool TSetupForm::Create() {
  RegisterFormClass(ProgramInstance(), WindowProc);
  CreateWindowExA(kFormExStyle, kFormClass, kDesignFormCaption, kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                  nullptr, nullptr, ProgramInstance(), this);
  if (!window_) {
    MessageBoxA(nullptr, "The setup window could not be created.", kDesignFormCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  // The DPI is the one of the monitor the window is on, so it is known only now.
  dpi_ = WindowDpi(window_);
  fonts_ = std::make_unique<TFormFonts>(dpi_);
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(FontKind::Form)), FALSE);
  SizeAndCentre();
  tool_tips_.Create(window_);
  // The pages' controls are made when each page is first shown, which keeps the windows
  // of the later pages out of the time until the wizard appears.
  CreateControlsOf(std::nullopt);
  picture_.Load(ProgramInstance(), Control(ControlId::WizardImage));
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

void TSetupForm::ProcessMessage(MSG& msg) {
  const auto ours = [&] { return window_ && (msg.hwnd == window_ || IsChild(window_, msg.hwnd)); };
  if (ours() && msg.message == WM_KEYDOWN && KeyDown(msg.hwnd, msg.wParam)) return;
  // A key that hid its own window (Space on Back changes the page) leaves a WM_CHAR for
  // a hidden control; Wine's dialog manager looks for its mnemonic among the visible
  // controls, starting from that one, and never comes back round to it.
  if (ours() && IsWindowVisible(msg.hwnd) && IsDialogMessageA(window_, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

// --- start-up ---

void TSetupForm::SizeAndCentre() {
  const int client_width = Scale(kFormClientSize.width, dpi_);
  RECT frame{0, 0, client_width, FittedClientHeight(client_width, dpi_)};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls of the page, or of the frame around the pages, at the form's current size
// and DPI.
void TSetupForm::CreateControlsOf(std::optional<WizardPage> page) {
  RECT client;
  GetClientRect(window_, &client);
  const auto places = PlaceControls(client.right, client.bottom, dpi_);
  for (const ControlSpec& spec : FormLayout()) {
    if (PageOf(spec.id) != page) continue;
    HWND control = CreateControl(spec, places[static_cast<size_t>(Index(spec.id))]);
    controls_[static_cast<size_t>(Index(spec.id))] = control;
    if (!control) continue;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(spec.font)), FALSE);
    if (!spec.enabled) EnableWindow(control, FALSE);
    if (spec.kind == ControlKind::GlyphButton) tool_tips_.Add(control, spec.caption);
    if (spec.auto_size) FitAutoSizeLabel(spec.id);
  }
}

HWND TSetupForm::CreateControl(const ControlSpec& spec, const PixelRect& place) {
  HWND parent = spec.parent == ControlId::SetupForm ? window_ : Control(spec.parent);
  const int id = kFirstControlId + Index(spec.id);
  switch (spec.kind) {
    case ControlKind::Panel:
    case ControlKind::Sheet:
      return CreatePanelWindow(parent, id, spec.panel, spec.caption, place);
    case ControlKind::Image:
      return CreateStandardControl("STATIC", "", SS_BITMAP | SS_CENTERIMAGE, 0, parent, id, place);
    case ControlKind::Label:
      return CreateStandardControl("STATIC", spec.caption, SS_LEFT, 0, parent, id, place);
    case ControlKind::Edit:
      return CreateStandardControl("EDIT", spec.caption, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id,
                                   place);
    case ControlKind::GlyphButton:
      return CreateGlyphButton(parent, id, spec.caption, place, spec.enabled);
    case ControlKind::CheckBox:
      return CreateStandardControl("BUTTON", spec.caption, WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent, id, place);
    case ControlKind::CheckList:
      pref_sets_list_.Create(parent, id, place, Scale(16, dpi_));
      return pref_sets_list_.handle();
    case ControlKind::ProgressText:
      info_text_.Create(parent, id, place);
      return info_text_.handle();
  }
  return nullptr;
}

bool TSetupForm::FormCreate() {
  // setup.ini, SetupDir, DataFolder and the path of the first *.lang of the data folder.
  if (const platform::Status loaded = LoadSetupPack(pack_, program_dir_, fs_); !loaded.ok()) {
    ShowMessage(loaded.message(), MB_ICONERROR);
    return false;
  }
  if (pack_.LanguageFilePath.empty()) {
    ShowMessage("Language file not found!", 0);
    return false;
  }
  // A file that does not load leaves the design captions; the wizard still works.
  language_file_.LoadFromFile(pack_.LanguageFilePath, fs_);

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
  try {
    picture_.Fit();
  } catch (const std::exception&) {
    // The picture is decoration: the unfitted one serves as well.
  }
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
  if (window_) DestroyWindow(window_);
}

void TSetupForm::FinishBtnClick() {
  ShowPage(WizardPage::Progress);
  info_text_.Clear();
  InstallChoices choices;
  choices.ide_folder = Text(ControlId::PathEdit);
  for (const ItemInfo& info : kItems)
    if (IsChecked(ItemCheckId(info.item))) choices.items.insert(info.item);
  choices.pref_sets = pref_sets_list_.Entries();
  Install(pack_, pack_.LanguageFilePath, choices, *this, fs_);
  // Whatever happened, the user must be able to leave.
  EnableWindow(Control(ControlId::CloseBtnX), TRUE);
  SetFocus(Control(ControlId::CloseBtnX));
}

void TSetupForm::BrowseBtnClick() {
  const auto folder =
      BrowseForIdeFolder(DirBrowser, window_, language_file_, Text(ControlId::PathEdit), Text(ControlId::PathEditLabel));
  if (folder) SetText(ControlId::PathEdit, *folder);
}

void TSetupForm::AddToLog(const std::string& line) {
  info_text_.AddLine(line);
  // The run keeps the message loop waiting, so the line shows only if painted now.
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TSetupForm::ReportFailure(const std::string& message) { ShowMessage(message, MB_ICONERROR); }

std::string TSetupForm::CurrentUserName() { return fs_.CurrentUserName().value_or(""); }

// --- pages ---

void TSetupForm::ListPreferenceSetsAndShow() {
  const auto listed = ListPreferenceSets(Text(ControlId::PathEdit), fs_);
  if (!listed.ok()) {
    ShowMessage(listed.message(), MB_ICONERROR);
    return;
  }
  const std::vector<PreferenceSetEntry>& sets = listed.value();
  EnsurePage(WizardPage::PreferenceSets);  // the list is filled before the page shows
  // Rebuilt on every visit: marks set on an earlier visit of page 3 do not survive.
  pref_sets_list_.Clear();
  for (const PreferenceSetEntry& set : sets) pref_sets_list_.Add(set.name, set.path, set.checked);
  ShowPage(WizardPage::PreferenceSets);
}

// What start-up puts into the page's controls: translated captions and the items' checks.
void TSetupForm::FillPage(WizardPage page) {
  const auto on_page = [page](ControlId id) { return PageOf(id) == page; };
  for (const CaptionRow& row : MenuCaptionRows()) {
    if (on_page(row.control)) SetText(row.control, TranslatedCaption(language_file_, row, Text(row.control)));
  }
  for (const ItemCheckState& item : item_states_) {
    if (!on_page(item.check)) continue;
    Button_SetCheck(Control(item.check), item.provided ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(Control(item.check), item.provided);
  }
  for (const CaptionRow& row : LabelCaptionRows()) {
    if (on_page(row.control)) SetText(row.control, TranslatedCaption(language_file_, row, Text(row.control)));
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
  for (ControlId sheet : kPageSheets) ShowWindow(Control(sheet), sheet == SheetOf(page) ? SW_SHOW : SW_HIDE);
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

void TSetupForm::ButtonClick(ControlId id) {
  switch (SpecOf(id).role) {
    case ButtonRole::Close:
      CloseBtnClick();
      return;
    case ButtonRole::Back:
      BackBtnClick();
      return;
    case ButtonRole::Next:
      NextBtnClick();
      return;
    case ButtonRole::Finish:
      FinishBtnClick();
      return;
    case ButtonRole::Browse:
      BrowseBtnClick();
      return;
    case ButtonRole::None:
      return;
  }
}

bool TSetupForm::ClickFirstEnabled(std::span<const ButtonRole> roles) {
  for (ButtonRole role : roles) {
    const auto button = ButtonOf(page_, role);
    if (button && IsWindowEnabled(Control(*button))) {
      ButtonClick(*button);
      return true;
    }
  }
  return false;
}

// Enter presses the focused button, or else the page's forward button, as in a dialog
// whose default button is Next (Finish on page 3); Esc presses the page's Close button.
bool TSetupForm::KeyDown(HWND target, WPARAM key) {
  if (key == VK_RETURN) {
    const auto focused = ControlOf(target);
    if (focused && SpecOf(*focused).kind == ControlKind::GlyphButton) {
      ButtonClick(*focused);
    } else {
      ClickFirstEnabled(kForwardRoles);
    }
    return true;
  }
  if (key == VK_ESCAPE) {
    ClickFirstEnabled(kCancelRoles);
    return true;
  }
  return false;
}

// --- fitting ---

void TSetupForm::FitHeight() {
  // Before the first page is made (a start-up message box) there is nothing to fit to.
  if (!Control(ControlId::CloseBtn1)) return;
  RECT button;
  GetWindowRect(Control(ControlId::CloseBtn1), &button);
  MapWindowPoints(nullptr, Control(ControlId::TabSheet1), reinterpret_cast<POINT*>(&button), 2);
  RECT sheet;
  GetClientRect(Control(ControlId::TabSheet1), &sheet);
  const int change = button.bottom + kPageMarginBelowButtons - sheet.bottom;
  if (change == 0) return;
  RECT form;
  GetWindowRect(window_, &form);
  SetWindowPos(window_, nullptr, 0, 0, form.right - form.left, form.bottom - form.top + change,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Aligned controls follow the form's size; the others keep their place in their parent
// unless the DPI changed.
void TSetupForm::ArrangeControls(bool aligned_only) {
  RECT client;
  GetClientRect(window_, &client);
  const auto places = PlaceControls(client.right, client.bottom, dpi_);
  for (const ControlSpec& spec : FormLayout()) {
    if (!Control(spec.id) || (aligned_only && spec.align == Align::None)) continue;
    const PixelRect& r = places[static_cast<size_t>(Index(spec.id))];
    MoveWindow(Control(spec.id), r.left, r.top, r.width, r.height, TRUE);
    if (spec.auto_size) FitAutoSizeLabel(spec.id);
  }
}

// Moved to a monitor of another DPI: fonts and places are worked out anew from the table.
void TSetupForm::FormDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The controls keep using the old fonts until they have been given the new ones.
  const auto old_fonts = std::exchange(fonts_, std::make_unique<TFormFonts>(dpi_));
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(FontKind::Form)), FALSE);
  for (const ControlSpec& spec : FormLayout()) {
    HWND control = Control(spec.id);
    if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(spec.font)), TRUE);
  }
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ArrangeControls(false);
  FitHeight();
}

void TSetupForm::FitAutoSizeLabel(ControlId id) {
  HWND label = Control(id);
  RECT r;
  GetWindowRect(label, &r);
  SetWindowPos(label, nullptr, 0, 0, WindowTextWidth(label, Text(id)), r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- helpers ---

std::optional<ControlId> TSetupForm::ControlOf(HWND control) const {
  const int index = GetDlgCtrlID(control) - kFirstControlId;
  if (index < 0 || index >= kControlCount || controls_[static_cast<size_t>(index)] != control) return std::nullopt;
  return static_cast<ControlId>(index);
}

std::string TSetupForm::Text(ControlId id) const {
  HWND control = Control(id);
  std::vector<char> buffer(static_cast<size_t>(GetWindowTextLengthA(control)) + 1);
  const int copied = GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

void TSetupForm::SetText(ControlId id, const std::string& text) {
  SetWindowTextA(Control(id), text.c_str());
  if (SpecOf(id).auto_size) FitAutoSizeLabel(id);
}

bool TSetupForm::IsChecked(ControlId id) const { return Button_GetCheck(Control(id)) == BST_CHECKED; }

void TSetupForm::ShowMessage(const std::string& message, UINT icon) {
  std::vector<char> caption(static_cast<size_t>(GetWindowTextLengthA(window_)) + 1);
  GetWindowTextA(window_, caption.data(), static_cast<int>(caption.size()));
  MessageBoxA(window_, message.c_str(), caption.data(), MB_OK | icon);
}

void TSetupForm::DestroyWithoutQuitting() {
  quit_on_destroy_ = false;
  if (window_) DestroyWindow(window_);
}

// --- the window procedure ---

LRESULT CALLBACK TSetupForm::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TSetupForm*>(reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TSetupForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!form) return DefWindowProcA(window, message, wparam, lparam);
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT TSetupForm::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        if (const auto id = ControlOf(reinterpret_cast<HWND>(lparam))) ButtonClick(*id);
      }
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      const auto id = ControlOf(item.hwndItem);
      if (!id || SpecOf(*id).kind != ControlKind::GlyphButton) break;
      DrawGlyphButton(item, glyphs_, SpecOf(*id).glyph);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      const auto id = ControlOf(reinterpret_cast<HWND>(lparam));
      if (id == ControlId::InfoText) break;  // a read-only edit keeps the system's look
      if (id == ControlId::WizardImage) return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) last_focus_ = focus;
        return 0;
      }
      FormActivate();
      if (last_focus_ && IsWindow(last_focus_) && IsWindowVisible(last_focus_) && IsWindowEnabled(last_focus_)) {
        SetFocus(last_focus_);
      } else {
        FocusFirstControlOf(page_);
      }
      return 0;
    case WM_SIZE:
      if (controls_[0]) ArrangeControls(true);
      return 0;
    case WM_DPICHANGED:
      FormDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_GETFONT:
      return fonts_ ? reinterpret_cast<LRESULT>(fonts_->Get(FontKind::Form)) : 0;
    case WM_DESTROY:
      if (quit_on_destroy_) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      controls_.fill(nullptr);
      last_focus_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

}  // namespace wizard
