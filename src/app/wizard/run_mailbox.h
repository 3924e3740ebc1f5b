#pragma once
// What the install run tells the form, handed from the run's thread to the form's (and the
// undo of /UNINSTALL its window, likewise). The run puts its news here and posts the form one message to come for it; the form takes all
// there is at once. So a run of many small files neither floods the form's queue nor ever
// waits for the form, and the form never waits for the run.

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/progress_text.h"
#include "install/run/install_run.h"
#include "install/run/progress_sink.h"
#include "platform/platform.h"

namespace wizard {

struct RunEnd {
  InstallOutcome outcome;  // an install's; an undo has none, its exit code says how it ended
  int exit_code = 0;
  core::Status log_saved = core::Status::Ok();
};

struct RunNews {
  std::vector<ProgressLine> lines;
  std::vector<std::string> reports;  // failures the user must see in a box
  std::optional<int> total;          // the files the run will copy, once counted
  int copies = 0;                    // copies made so far, failed ones too
  std::optional<RunEnd> end;
};

// The run's sink; the form's log passes every line on to it.
class RunMailbox : public ProgressSink {
 public:
  // Where the news is announced: the form's window and its message for it.
  void Address(HWND window, UINT message);

  // The run's side.
  void AddToLog(const std::string& line) override;
  void LogFailure(const std::string& line) override;
  void ReportFailure(const std::string& message) override;
  void Counted(int total);
  void Copied();
  void Ended(const InstallOutcome& outcome, int exit_code, core::Status log_saved);

  // The form's side: everything since the last call.
  RunNews Take();

 private:
  // Applies the change to the news under the lock, and announces news not yet announced.
  template <typename Change>
  void Deliver(Change change);

  std::mutex mutex_;
  RunNews news_;
  bool announced_ = false;
  HWND window_ = nullptr;
  UINT message_ = 0;
  // The run thread's own.
  int copies_ = 0;
};

}  // namespace wizard
