// The form's controls: made from the layout table page by page, found again by their
// window, and placed anew when the form's size or DPI changes.
#include "app/wizard/setup_form.h"

#include <algorithm>
#include <utility>

#include "app/controls/glyph_button.h"
#include "app/controls/panel_window.h"
#include "app/gdi/window_text_width.h"
#include "app/window/child_window.h"
#include "app/wizard/form_frames.h"

namespace wizard {

namespace {

// Control ids start above IDOK, IDCANCEL and their kin.
constexpr int kFirstControlId = 1000;

}  // namespace

// The controls of the page and its sheet, or of the frame around the pages, at the form's
// current size and DPI.
void TSetupForm::CreateControlsOf(std::optional<WizardPage> page) {
  RECT client;
  GetClientRect(window_, &client);
  const auto places = PlaceInWindows(client.right, client.bottom, dpi_);
  laid_out_ = {client.right, client.bottom};
  for (const ControlSpec& spec : FormLayout()) {
    if (MadeWith(spec.id) != page) continue;
    HWND control = CreateControl(spec, places[static_cast<size_t>(Index(spec.id))]);
    controls_[static_cast<size_t>(Index(spec.id))] = control;
    if (!control) continue;
    if (!spec.enabled) EnableWindow(control, FALSE);
    if (spec.kind == ControlKind::GlyphButton) tool_tips_.Add(control, spec.caption);
    FitToFont(spec);
  }
}

// The tooltips' window is made when the mouse first comes over a glyph button (WM_SETCURSOR
// comes ahead of the mouse message the tooltips then see): until then, and for a user of
// the keyboard ever, the start does without a window it would not show.
void TSetupForm::MakeToolTipsOnHover(HWND under_mouse) {
  const auto id = ControlOf(under_mouse);
  if (!id || SpecOf(*id).kind != ControlKind::GlyphButton) return;
  tool_tips_.Create(window_);
  for (const ControlSpec& spec : FormLayout()) {
    if (spec.kind == ControlKind::GlyphButton) tool_tips_.Add(Control(spec.id), spec.caption);
  }
}

HWND TSetupForm::CreateControl(const ControlSpec& spec, const PixelRect& place) {
  const ControlId window_parent = WindowParentOf(spec.id);
  HWND parent = window_parent == ControlId::SetupForm ? window_ : Control(window_parent);
  const int id = kFirstControlId + Index(spec.id);
  switch (spec.kind) {
    case ControlKind::Frame:
      return nullptr;  // the form paints it
    case ControlKind::Panel:
    case ControlKind::Sheet:
      return CreatePanelWindow(parent, id, spec.panel, spec.caption, place);
    case ControlKind::Image:
      return CreateChildWindow(parent, id, place, {.window_class = "STATIC", .style = SS_BITMAP | SS_CENTERIMAGE});
    case ControlKind::Label:
      // A caption cut at the page's edge says so.
      return CreateChildWindow(parent, id, place,
                               {.window_class = "STATIC", .style = SS_LEFT | SS_ENDELLIPSIS, .text = spec.caption});
    case ControlKind::Edit:
      return CreateChildWindow(parent, id, place,
                               {.window_class = "EDIT",
                                .style = WS_TABSTOP | ES_AUTOHSCROLL,
                                .ex_style = WS_EX_CLIENTEDGE,
                                .text = spec.caption});
    case ControlKind::GlyphButton:
      return CreateGlyphButton(parent, id, spec.caption, place, spec.enabled);
    case ControlKind::CheckBox:
      return CreateChildWindow(parent, id, place,
                               {.window_class = "BUTTON", .style = WS_TABSTOP | BS_AUTOCHECKBOX, .text = spec.caption});
    case ControlKind::CheckList:
      pref_sets_list_.Create(parent, id, place);
      return pref_sets_list_.handle();
    case ControlKind::ProgressText:
      return progress_.CreateText(parent, id, place);
    case ControlKind::ProgressBar:
      return progress_.CreateBar(parent, id, place);
    case ControlKind::ProgressStatus:
      return progress_.CreateStatus(parent, id, place, spec.caption);
  }
  return nullptr;
}

std::optional<ControlId> TSetupForm::ControlOf(HWND control) const {
  const int index = GetDlgCtrlID(control) - kFirstControlId;
  if (index < 0 || index >= kControlCount || controls_[static_cast<size_t>(index)] != control) return std::nullopt;
  return static_cast<ControlId>(index);
}

void TSetupForm::PaintFrames() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  RECT client;
  GetClientRect(window_, &client);
  DrawFrames(dc, PlaceInWindows(client.right, client.bottom, dpi_), dpi_);
  EndPaint(window_, &ps);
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
  const auto places = PlaceInWindows(client.right, client.bottom, dpi_);
  laid_out_ = {client.right, client.bottom};
  // The frames are painted at their new places; the windows repaint themselves as they move.
  if (IsWindowVisible(window_)) InvalidateRect(window_, nullptr, FALSE);
  for (const ControlSpec& spec : FormLayout()) {
    if (!Control(spec.id) || (aligned_only && spec.align == Align::None)) continue;
    const PixelRect& r = places[static_cast<size_t>(Index(spec.id))];
    MoveWindow(Control(spec.id), r.left, r.top, r.width, r.height, TRUE);
    if (spec.auto_size) FitAutoSizeLabel(spec.id);
  }
}

// Moved to a monitor of another DPI: fonts, glyphs and places are worked out anew from the
// table, and the picture is fitted to its new size.
void TSetupForm::DpiChanged(int dpi) {
  dpi_ = dpi;
  ArrangeControls(false);
  // The lists measure their columns in their new places.
  ApplyDpi();
  FitHeight();
  picture_.Fit();
}

void TSetupForm::ApplyDpi() {
  // The controls keep using the old fonts until they have been given the new ones.
  const auto old_fonts = std::exchange(fonts_, std::make_unique<TFormFonts>(dpi_));
  glyphs_ = TGlyphImages(GetModuleHandleA(nullptr), dpi_);
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(FontKind::Form)), FALSE);
  for (const ControlSpec& spec : FormLayout()) {
    if (Control(spec.id)) FitToFont(spec);
  }
  // The glyph buttons draw their new glyphs. A window not shown yet is painted whole when
  // it shows: under Wine every redraw asked for is a round trip to the server.
  if (IsWindowVisible(window_)) RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TSetupForm::FitToFont(const ControlSpec& spec) {
  HWND control = Control(spec.id);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(spec.font)), IsWindowVisible(control));
  if (spec.kind == ControlKind::CheckList) pref_sets_list_.Measure(dpi_);
  if (spec.kind == ControlKind::ProgressText) progress_.Measure(dpi_);
  if (spec.auto_size) FitAutoSizeLabel(spec.id);
}

void TSetupForm::FitAutoSizeLabel(ControlId id) {
  HWND label = Control(id);
  RECT r;
  GetWindowRect(label, &r);
  MapWindowPoints(nullptr, GetParent(label), reinterpret_cast<POINT*>(&r), 2);
  RECT parent;
  GetClientRect(GetParent(label), &parent);
  const int width = std::min(WindowTextWidth(label, Text(id)), WidthToMargin(r.left, parent.right, dpi_));
  SetWindowPos(label, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace wizard
