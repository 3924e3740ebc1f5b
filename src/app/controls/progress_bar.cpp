/*
 * Creates the common-controls progress bar, registering its window class on the first call, and
 * turns file counts into its range and position.
 */
#include "app/controls/progress_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "app/window/child_window.h"

namespace wizard {

HWND CreateProgressBar(HWND parent, int control_id, const PixelRect& place) {
  // The program's start registers only the classes the first pages use.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  if (!registered) return nullptr;
  return CreateChildWindow(parent, control_id, place, {.window_class = PROGRESS_CLASSA, .style = PBS_SMOOTH});
}

void SetProgress(HWND bar, int done, int total) {
  // With total 0 the range becomes 0 to 1 and done is clamped to 0, so the bar is empty.
  SendMessageA(bar, PBM_SETRANGE32, 0, std::max(total, 1));
  SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(std::clamp(done, 0, std::max(total, 0))), 0);
}

}  // namespace wizard
