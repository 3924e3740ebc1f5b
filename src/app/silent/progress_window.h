#pragma once
// The small window of Setup.exe /SILENT: the pack's title, a bar over the files the run
// copies and the file at hand. It has nothing to press and closes with the run. Like the
// wizard it takes the DPI and the middle of the monitor it is on, and the form's font.

#include <windows.h>

#include <memory>
#include <string>

#include "app/window/top_level_window.h"
#include "app/wizard/form_fonts.h"

namespace silent {

class ProgressWindow : public wizard::TopLevelWindow {
 public:
  // Shown at once; `files` is the number of copies the bar stands for.
  ProgressWindow(const std::string& title, int files);

  // One more file done; shows its path, control characters escaped, and lets the window
  // answer what waited meanwhile.
  void FileDone(const std::string& path);

  HWND FileLine() const { return file_; }

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void DpiChanged(int dpi) override;

  HWND bar_ = nullptr;
  HWND file_ = nullptr;
  std::unique_ptr<wizard::TFormFonts> fonts_;
};

}  // namespace silent
