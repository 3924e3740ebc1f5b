// The exit code and the log's word of every way an install or an undo can end: one table,
// as every front end reads it.

#include "install/session/session_end.h"

#include <gtest/gtest.h>

#include "install/session/exit_code.h"

namespace {

// The exit code depends on the end alone, the word on the operation too. Declined gives
// kExitCancelled for both operations, yet reads "cancelled" for an undo and says that the user
// left for an install.
TEST(SessionEnd, EachEndHasItsExitCodeAndWord) {
  struct Case {
    SessionOperation operation;
    SessionEnd end;
    int exit_code;
    const char* word;
  } cases[] = {
      {SessionOperation::Install, SessionEnd::Done, kExitOk, "installed"},
      {SessionOperation::Install, SessionEnd::Failed, kExitFailed, "finished with errors"},
      {SessionOperation::Install, SessionEnd::Cancelled, kExitCancelled, "cancelled"},
      {SessionOperation::Install, SessionEnd::Declined, kExitCancelled,
       "not installed: the user left before the install"},
      {SessionOperation::Install, SessionEnd::Refused, kExitUsage, "not installed"},
      {SessionOperation::Undo, SessionEnd::Done, kExitOk, "undone"},
      {SessionOperation::Undo, SessionEnd::Failed, kExitFailed, "finished with errors"},
      {SessionOperation::Undo, SessionEnd::Declined, kExitCancelled, "cancelled"},
      {SessionOperation::Undo, SessionEnd::Refused, kExitUsage, "not undone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExitCodeOf(c.end), c.exit_code) << c.word;
    EXPECT_EQ(WordOf(c.operation, c.end), c.word);
  }
}

TEST(SessionEnd, AnInstallEndsByItsOutcome) {
  EXPECT_EQ(EndOf({}), SessionEnd::Done);
  EXPECT_EQ(EndOf({.cancelled = true}), SessionEnd::Cancelled);
  // Cancelling outranks failure: with one failed copy and cancelled set, the end is Cancelled, so
  // the exit code is kExitCancelled and not kExitFailed.
  EXPECT_EQ(EndOf({.failed_copies = 1, .cancelled = true}), SessionEnd::Cancelled);
  EXPECT_EQ(EndOf({.unread_files = 1}), SessionEnd::Failed);
  // A stopped run counts as a failure even with no failed copy or unread file, and is not taken
  // for a cancelled one.
  EXPECT_EQ(EndOf({.stopped = true}), SessionEnd::Failed);
}

}  // namespace
