#pragma once
// The window of Setup.exe /UNINSTALL as a user starts it from Apps & features: page 4 of
// the wizard on its own. The undo's lines fill the progress text as they come, failures
// marked with the error sign; at the end a last line and the status under the text say how
// it went, and Close takes the focus (Enter and Esc press it).

#include <windows.h>

#include <memory>
#include <string>

#include "app/controls/progress_text.h"
#include "app/wizard/form_fonts.h"
#include "install/run/progress_sink.h"

namespace uninstall {

class UninstallWindow : public ProgressSink {
 public:
  // Shown at once, with "Undoing..." under the text.
  explicit UninstallWindow(const std::string& title);
  ~UninstallWindow() override;
  UninstallWindow(const UninstallWindow&) = delete;
  UninstallWindow& operator=(const UninstallWindow&) = delete;

  HWND handle() const { return window_; }
  const wizard::TProgressText& ProgressText() const { return text_; }
  std::string Status() const;
  HWND CloseButton() const;

  void AddToLog(const std::string& line) override;
  void LogFailure(const std::string& line) override;
  // The failure is on its marked line already; a box would only say it twice.
  void ReportFailure(const std::string&) override {}

  // The undo has ended: the last line and the status say how, and Close can be pressed.
  void Ended(const std::string& how, bool failed);

  // Runs one message as the window's loop does (Enter, Esc and Tab included).
  void ProcessMessage(MSG& msg);
  bool Closed() const { return window_ == nullptr; }
  // Runs the window's messages until the user closes it.
  void WaitForClose();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void ApplyDpi(int dpi);
  void AddLine(const std::string& line, bool failure);

  HWND window_ = nullptr;
  wizard::TProgressText text_;
  HWND status_ = nullptr;
  HWND close_ = nullptr;
  std::unique_ptr<wizard::TFormFonts> fonts_;
  bool ended_ = false;
};

}  // namespace uninstall
