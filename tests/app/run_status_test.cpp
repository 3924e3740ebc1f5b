// The line under page 4's bar and the exit code, for each way a run can end.

#include "app/wizard/run_status.h"

#include <gtest/gtest.h>

#include "install/session/exit_code.h"
#include "install/session/session_end.h"

namespace wizard {
namespace {

// Checks the texts and codes derived from an outcome's counters. One outcome feeds three results:
// the status line directly, and the exit code and the log word through EndOf, so the three must
// agree on how the run ended.
TEST(RunStatus, SaysHowTheRunEnded) {
  struct Case {
    // Counters left out of an initializer keep their defaults, and the expected texts name only
    // the failures that occurred. With errors the copied files and updated sets go unmentioned: 10
    // copies and 1 set do not appear beside "2 failed copies, 1 failed save".
    InstallOutcome outcome;
    const char* status;
    int exit_code;
    const char* log_word;
  } cases[] = {
      {{.copied_files = 12, .sets_updated = 3}, "Installed: 12 files, 3 preference sets updated.", kExitOk,
       "installed"},
      {{.copied_files = 1, .sets_updated = 1}, "Installed: 1 file, 1 preference set updated.", kExitOk, "installed"},
      {{.copied_files = 4, .cancelled = true}, "Cancelled: 4 files copied; no preference set was changed.",
       kExitCancelled, "cancelled"},
      {{.copied_files = 10, .failed_copies = 2, .failed_saves = 1, .sets_updated = 1},
       "Finished with errors: 2 failed copies, 1 failed save; see the lines marked.", kExitFailed,
       "finished with errors"},
      {{.copied_files = 5, .refused_lines = 1, .unread_files = 3, .sets_updated = 2},
       "Finished with errors: 1 refused line, 3 unread files; see the lines marked.", kExitFailed,
       "finished with errors"},
      {{.failed_copies = 1, .stopped = true},
       "Finished with errors: the install stopped, 1 failed copy; see the lines marked.", kExitFailed,
       "finished with errors"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status, EndStatus(c.outcome));
    EXPECT_EQ(c.exit_code, ExitCodeOf(EndOf(c.outcome))) << c.status;
    EXPECT_EQ(c.log_word, WordOf(SessionOperation::Install, EndOf(c.outcome))) << c.status;
  }
}

TEST(RunStatus, CountsTheCopiesAsTheyGo) {
  // The noun follows the total, not the count so far: 0 of 1 is still "file".
  EXPECT_EQ("0 of 1 file", CopyingStatus(0, 1));
  EXPECT_EQ("12 of 300 files", CopyingStatus(12, 300));
}

}  // namespace
}  // namespace wizard
