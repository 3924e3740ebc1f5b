/*
 * Keeps the text, bar and status line of one run together: each Create method stores its control,
 * and later calls are passed on to the stored ones. Start resets all three before a run's first
 * lines arrive.
 */
#include "app/controls/progress_page.h"

#include "app/controls/progress_bar.h"
#include "app/window/child_window.h"
#include "app/window/window_text.h"

namespace wizard {

HWND TProgressPage::CreateText(HWND parent, int control_id, const PixelRect& place) {
  text_.Create(parent, control_id, place);
  return text_.handle();
}

HWND TProgressPage::CreateBar(HWND parent, int control_id, const PixelRect& place) {
  bar_ = CreateProgressBar(parent, control_id, place);
  return bar_;
}

HWND TProgressPage::CreateStatus(HWND parent, int control_id, const PixelRect& place, const std::string& status) {
  // A status cut at the page's edge says so; an "&" in a name it holds is no access key.
  status_ = CreateChildWindow(parent, control_id, place,
                              {.window_class = "STATIC",
                               .style = SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                               .text = status.c_str()});
  return status_;
}

bool TProgressPage::Draw(const DRAWITEMSTRUCT& item) const {
  // Without the first test, an item with a null window would match a text not yet created.
  if (!text_.handle() || item.hwndItem != text_.handle()) return false;
  text_.Draw(item);
  return true;
}

void TProgressPage::Start(const std::string& status) {
  text_.Clear();
  SetProgress(0, 0);
  SetStatus(status);
}

void TProgressPage::SetProgress(int done, int total) {
  // The wizard:: is needed: inside the class the bare name finds this two-argument member, which
  // hides the free function.
  if (bar_) wizard::SetProgress(bar_, done, total);
}

void TProgressPage::SetStatus(const std::string& status) { SetWindowTextA(status_, status.c_str()); }

std::string TProgressPage::Status() const { return WindowText(status_); }

}  // namespace wizard
