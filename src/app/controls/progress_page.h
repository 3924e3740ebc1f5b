#pragma once
// A run as the user follows it: the progress text of its lines, the bar over its files and
// the line under the bar that says how far it is. Page 4 of the wizard shows the install
// run on it and the window of /UNINSTALL the undo; each window places the three parts from
// its own layout and hands the text WM_DRAWITEM.

#include <windows.h>

#include <span>
#include <string>

#include "app/controls/progress_text.h"
#include "app/window/pixel_rect.h"

namespace wizard {

class TProgressPage {
 public:
  HWND CreateText(HWND parent, int control_id, const PixelRect& place);
  HWND CreateBar(HWND parent, int control_id, const PixelRect& place);
  HWND CreateStatus(HWND parent, int control_id, const PixelRect& place, const std::string& status);

  const TProgressText& Text() const { return text_; }
  // The text's measures for the window's DPI and font.
  void Measure(int dpi) { text_.Measure(dpi); }
  // True when the item is a line of the text, which it has drawn.
  bool Draw(const DRAWITEMSTRUCT& item) const;

  // A run starts: no lines, an empty bar, and the status.
  void Start(const std::string& status);
  void AddLines(std::span<const ProgressLine> lines) { text_.AddLines(lines); }
  // done of total files; a total not known yet (0) shows an empty bar.
  void SetProgress(int done, int total);
  void SetStatus(const std::string& status);
  std::string Status() const;

 private:
  TProgressText text_;
  HWND bar_ = nullptr;
  HWND status_ = nullptr;
};

}  // namespace wizard
