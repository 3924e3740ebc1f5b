#include "app/controls/progress_text.h"

#include "app/window/child_window.h"

namespace wizard {

void TProgressText::Create(HWND parent, int control_id, const PixelRect& place) {
  edit_ = CreateChildWindow(parent, control_id, place,
                            {.window_class = "EDIT",
                             .style = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                      ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                             .ex_style = WS_EX_CLIENTEDGE});
  // The default limit of about 32 000 characters would silently drop the end of a long run.
  if (edit_) SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
}

void TProgressText::Clear() { SetWindowTextA(edit_, ""); }

void TProgressText::AddLine(const std::string& line) {
  const int length = GetWindowTextLengthA(edit_);
  const std::string addition = length > 0 ? "\r\n" + line : line;
  // Appending at the end, rather than setting the whole text again, keeps a long run
  // linear and leaves the caret after the newest line.
  SendMessageA(edit_, EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
  SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(addition.c_str()));
  SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
  // Keep the start of the paths in view, not the end of the longest one.
  SendMessageA(edit_, WM_HSCROLL, SB_LEFT, 0);
}

}  // namespace wizard
