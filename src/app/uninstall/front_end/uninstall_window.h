#pragma once
// The window of Setup.exe /UNINSTALL as a user starts it from Apps & features: the progress
// page of the wizard's page 4 on its own. The undo runs on a thread of its own (undo_job.h)
// while the window keeps answering; its lines fill the progress text as they come, failures
// marked with the error sign. At the end a last line and the status under the bar say how
// it went, and Close takes the focus (Enter and Esc press it).

#include <windows.h>

#include <memory>
#include <string>
#include <thread>

#include "app/controls/progress_page.h"
#include "app/uninstall/front_end/undo_job.h"
#include "app/window/top_level_window.h"
#include "app/wizard/form_fonts.h"
#include "app/wizard/run_mailbox.h"

namespace uninstall {

class UninstallWindow : public wizard::TopLevelWindow {
 public:
  // Shown at once, with "Undoing..." under the bar.
  explicit UninstallWindow(const std::string& title);

  // Where the undo reports, from its thread: the log of the undo wraps it.
  ProgressSink& Progress() { return mailbox_; }
  // Starts the undo on its thread; the window follows it through the mailbox.
  void Start(UndoJob job);
  // Runs the window's messages until the user closes it; the undo's exit code once it has
  // ended.
  int WaitForClose();

  bool UndoEnded() const { return ended_; }
  const wizard::TProgressText& ProgressText() const { return page_.Text(); }
  std::string Status() const { return page_.Status(); }
  HWND CloseButton() const { return close_; }

 private:
  static constexpr UINT kUndoNewsMessage = WM_APP + 1;  // the mailbox holds news of the undo
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void DpiChanged(int dpi) override;
  void TakeUndoNews();
  void EndUndo(const wizard::RunEnd& end);

  wizard::TProgressPage page_;
  HWND close_ = nullptr;
  std::unique_ptr<wizard::TFormFonts> fonts_;
  wizard::RunMailbox mailbox_;
  bool ended_ = false;
  int exit_code_ = 0;
  // Last, so that the undo has ended before anything it reports to goes.
  std::jthread job_;
};

}  // namespace uninstall
