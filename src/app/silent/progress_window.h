#pragma once
// The small window of Setup.exe /SILENT: the pack's title, a bar over the files the run
// copies and the file at hand. It has nothing to press and closes with the run.

#include <windows.h>

#include <string>

namespace silent {

class ProgressWindow {
 public:
  // Shown at once; `files` is the number of copies the bar stands for.
  ProgressWindow(const std::string& title, int files);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // One more file done; shows its path, control characters escaped, and lets the window
  // answer what waited meanwhile.
  void FileDone(const std::string& path);

 private:
  HWND window_ = nullptr;
  HWND bar_ = nullptr;
  HWND file_ = nullptr;
};

}  // namespace silent
