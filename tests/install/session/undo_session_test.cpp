// The undo session over the in-memory disk: the end it gives for each way an undo goes, the
// log of a refusal, the IDE folder's lock, and the step after the engine, taken only once
// the record is gone.

#include "install/session/undo_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/session/exit_code.h"
#include "support/memory_system.h"
#include "support/recording_sink.h"
#include "support/scenario_disk.h"

namespace {

using testing::HasSubstr;
using testing_support::RecordingSink;

// Sets one undo apart from the plain one, so a test names only the fields that differ: with the
// defaults nothing runs from the IDE folder, the step after the engine leaves nothing, and the
// sample's own language folder is really undone. RunSession hands these values to a fresh session
// through its hooks and its Run call, then keeps the log and the result for the test to check.
struct Request {
  std::vector<std::string> left = {};  // what the step after the engine cannot remove
  bool dry_run = false;
  std::optional<std::string> running = std::nullopt;  // the image of a Morvane running from the IDE folder
  std::string language_folder = "Deutsch";
};

// Each test gets its own fixture, with the sample already installed by SetUp. Within one test,
// RunSession may be called again: the disk, the sink and after_steps carry over from call to call,
// while log holds the last session's text alone.
class UndoSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::AddSample(*disk);
    RecordingSink installed;
    ASSERT_TRUE(testing_support::InstallSample(*disk, installed).ok());
  }

  SessionResult RunSession(const Request& request = {}) {
    // The hooks hold request by reference, which is sound because the session is a local and ends
    // before the caller's argument does, even the default one.
    UndoSession session(sink, "Setup.exe",
                        {.running_ide = [&request](const std::string&) { return request.running; },
                         .folder_lock = {.system = &system, .wait = std::chrono::seconds(30)},
                         .after_undo = [this, &request](const UndoOutcome& outcome) {
                           ++after_steps;
                           record_gone = outcome.record_gone;
                           // The lock has to be looked at here, inside the hook: once RunSession
                           // returns, the session is gone and its hold on the folder can no longer
                           // be seen.
                           locked_after_undo = system.Locked(disk->Path("IDE"));
                           return request.left;
                         }});
    // A true answer means the session has already ended as busy, so Run is skipped; the log and
    // the result are read the same way on both paths.
    if (!session.RefuseWhileRunning(disk->Path("IDE"), "/FORCE"))
      session.Run({{disk->Path("IDE"), request.language_folder}}, disk->fs(), request.dry_run);
    log = session.Log().Text();
    return *session.Result();
  }

  std::unique_ptr<testing_support::ScenarioDisk> disk = testing_support::MakeMemoryDisk();
  testing_support::MemorySystem system;
  RecordingSink sink;
  int after_steps = 0;
  bool record_gone = false;
  bool locked_after_undo = false;
  std::string log;
};

TEST_F(UndoSessionTest, AnUndoThatRemovesTheRecordEndsUndoneAfterItsStep) {
  const SessionResult ended = RunSession();
  EXPECT_EQ(ended.exit_code, kExitOk);
  EXPECT_EQ(ended.word, "undone");
  EXPECT_EQ(after_steps, 1);
  EXPECT_TRUE(record_gone);
  EXPECT_THAT(log, HasSubstr("Outcome: undone\r\nExit code: 0\r\n"));
}

TEST_F(UndoSessionTest, WhatTheStepLeavesIsAFailureOfTheSession) {
  const SessionResult ended = RunSession({.left = {"Left the uninstall entry: Access is denied."}});
  EXPECT_EQ(ended.exit_code, kExitFailed);
  EXPECT_EQ(ended.word, "finished with errors");
  EXPECT_THAT(sink.failures, testing::ElementsAre("Left the uninstall entry: Access is denied."));
  EXPECT_THAT(sink.reports, testing::ElementsAre("Left the uninstall entry: Access is denied."));
  EXPECT_THAT(log, HasSubstr("FAILED: Left the uninstall entry: Access is denied.\r\n--- end\r\n"));
}

TEST_F(UndoSessionTest, WhileTheRecordStaysOrNothingChangesTheStepIsNotTaken) {
  // The user changed a file the install wrote: the undo leaves it, and the record with it.
  disk->Write("IDE\\readme.txt", "changed since");
  EXPECT_EQ(RunSession().exit_code, kExitFailed);
  EXPECT_EQ(after_steps, 0);

  // With the installed bytes back, the changed file no longer holds the undo up, so the count
  // staying at 0 comes from the dry run.
  disk->Write("IDE\\readme.txt", "readme");
  EXPECT_EQ(RunSession({.dry_run = true}).exit_code, kExitOk);
  EXPECT_EQ(after_steps, 0);
}

TEST_F(UndoSessionTest, ARunningMorvaneEndsTheUndoBusyAndNothingIsUndone) {
  const SessionResult running = RunSession({.running = "C:\\IDE\\Morvane.exe"});
  EXPECT_EQ(running.end, SessionEnd::Busy);
  EXPECT_EQ(running.exit_code, kExitTryLater);
  EXPECT_EQ(running.word, "not undone: try again later");
  EXPECT_THAT(log, HasSubstr("Not undone: Morvane is running (C:\\IDE\\Morvane.exe)"));
  EXPECT_THAT(log, HasSubstr("undo anyway with /FORCE.\r\n--- end\r\nOutcome: not undone: try again later\r\n"
                             "Exit code: 1618\r\n"));
  EXPECT_EQ(disk->Read("IDE\\readme.txt"), "readme");
  EXPECT_EQ(after_steps, 0);
}

TEST_F(UndoSessionTest, TheFolderLockKeepsAnUndoWaitingAndIsHeldUntilItsEnd) {
  {
    const auto held = system.LockFolder(disk->Path("IDE"), std::chrono::milliseconds::zero());
    // Both halves matter: a call can succeed without yielding a lock, and the busy run below needs
    // one really held.
    ASSERT_TRUE(held.ok() && held.value());
    const SessionResult busy = RunSession();
    EXPECT_EQ(busy.exit_code, kExitTryLater);
    EXPECT_THAT(busy.reason, HasSubstr(disk->Path("IDE")));
    EXPECT_THAT(log, HasSubstr("Waiting for another install or undo of " + disk->Path("IDE")));
    EXPECT_EQ(disk->Read("IDE\\readme.txt"), "readme");
    EXPECT_EQ(after_steps, 0);
    // From here the test's own lock gives way once a session waits for it, so the next run gets
    // through although held is still in scope.
    system.FreeWhenWaitedFor(disk->Path("IDE"));
    EXPECT_EQ(RunSession().exit_code, kExitOk);
  }
  // The busy run added nothing, so the single step belongs to the second run.
  EXPECT_EQ(after_steps, 1);
  EXPECT_TRUE(locked_after_undo);
  EXPECT_FALSE(system.Locked(disk->Path("IDE")));
}

TEST_F(UndoSessionTest, ARefusedUndoLogsWhyAndEndsWithAUsageExit) {
  // The sample is recorded under Deutsch, so asking for Francais finds no record to undo.
  const SessionResult no_record = RunSession({.language_folder = "Francais"});
  EXPECT_EQ(no_record.exit_code, kExitUsage);
  EXPECT_THAT(log, HasSubstr("Not undone: " + no_record.reason + "\r\n--- end\r\nOutcome: not undone\r\n"));
  EXPECT_EQ(after_steps, 0);
}

}  // namespace
