#pragma once
// The progress text of page 4: a read-only multi-line edit with both scroll bars, so the
// user can select and copy the record of the run.

#include <windows.h>

#include <string>

#include "app/window/pixel_rect.h"

namespace wizard {

class TProgressText {
 public:
  void Create(HWND parent, int control_id, const PixelRect& place);
  HWND handle() const { return edit_; }

  void Clear();
  // Appends one line (a line break goes in front unless the text is empty) and scrolls so
  // that the newest line is in view, however long the text has grown.
  void AddLine(const std::string& line);

 private:
  HWND edit_ = nullptr;
};

}  // namespace wizard
