// What reaches the form from the user and the system: the program's loop hands it every
// message, Enter and Esc stand for the page's buttons, and the window procedure dispatches
// the rest. Nothing the handlers throw leaves through the system's code.
#include "app/wizard/setup_form.h"

#include "app/controls/glyph_button.h"
#include "app/window/exception_boundary.h"

namespace wizard {

void TSetupForm::ProcessMessage(MSG& msg) {
  const auto ours = [&] { return window_ && (msg.hwnd == window_ || IsChild(window_, msg.hwnd)); };
  const auto key_handled = [&] { return KeyDown(msg.hwnd, msg.wParam); };
  if (ours() && msg.message == WM_KEYDOWN && WithinBoundary(window_, true, key_handled)) return;
  // A key that hid its own window (Space on Back changes the page) leaves a WM_CHAR for
  // a hidden control; Wine's dialog manager looks for its mnemonic among the visible
  // controls, starting from that one, and never comes back round to it.
  if (ours() && IsWindowVisible(msg.hwnd) && IsDialogMessageA(window_, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void TSetupForm::ButtonClick(ControlId id) {
  switch (SpecOf(id).role) {
    case ButtonRole::Close:
      return CloseBtnClick();
    case ButtonRole::Back:
      return BackBtnClick();
    case ButtonRole::Next:
      return NextBtnClick();
    case ButtonRole::Finish:
      return FinishBtnClick();
    case ButtonRole::Browse:
      return BrowseBtnClick();
    case ButtonRole::Cancel:
      return CancelBtnClick();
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
// whose default button is Next (Finish on page 3); Esc presses the page's Close button, or
// Cancel while the run goes.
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

// Focus moves as in a dialog: to the target itself, or to the next (or previous) control
// that takes the focus; a field it lands in has its text selected.
void TSetupForm::MoveFocus(WPARAM target_or_backwards, bool to_target) {
  HWND target = to_target ? reinterpret_cast<HWND>(target_or_backwards)
                          : GetNextDlgTabItem(window_, GetFocus(), target_or_backwards != 0);
  if (!target) return;
  SetFocus(target);
  if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(target, EM_SETSEL, 0, -1);
}

LRESULT TSetupForm::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kRunNewsMessage:
      TakeRunNews();
      return 0;
    case WM_CLOSE:
      // The title bar's close button and Alt+F4 do what Esc does.
      ClickFirstEnabled(kCancelRoles);
      return 0;
    case WM_NEXTDLGCTL:
      MoveFocus(wparam, LOWORD(lparam) != 0);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        if (const auto id = ControlOf(reinterpret_cast<HWND>(lparam))) ButtonClick(*id);
      }
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (progress_.Draw(item)) return TRUE;
      const auto id = ControlOf(item.hwndItem);
      if (!id || SpecOf(*id).kind != ControlKind::GlyphButton) break;
      DrawGlyphButton(item, glyphs_, SpecOf(*id).glyph, dpi_);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      const auto id = ControlOf(reinterpret_cast<HWND>(lparam));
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
      // Once the frame around the pages is made, and only for a new size: the form's first
      // showing tells it the size it was made at.
      if (Control(ControlId::TabSheet1) && (LOWORD(lparam) != laid_out_.cx || HIWORD(lparam) != laid_out_.cy))
        ArrangeControls(true);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the frames cover the whole form, and WM_PAINT fills them
    case WM_PAINT:
      PaintFrames();
      return 0;
    case WM_SETCURSOR:
      if (!tool_tips_.Made()) MakeToolTipsOnHover(reinterpret_cast<HWND>(wparam));
      break;
    case WM_GETFONT:
      return fonts_ ? reinterpret_cast<LRESULT>(fonts_->Get(FontKind::Form)) : 0;
    case WM_DESTROY:
      EndLogWithoutRun();
      if (quit_on_destroy_) PostQuitMessage(exit_code_);
      return 0;
    case WM_NCDESTROY:
      controls_.fill(nullptr);
      last_focus_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wparam, lparam);
}

}  // namespace wizard
