// The install session over the in-memory disk: what it logs from start to end, the guard
// against a running Morvane, the IDE folder's lock, and the step after the engine,
// whichever way the session ends.

#include "install/session/install_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/session/exit_code.h"
#include "support/memory_platform.h"
#include "support/memory_system.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using testing::HasSubstr;
using testing_support::AddSampleInstall;
using testing_support::RecordingSink;

class InstallSessionTest : public testing::Test {
 protected:
  // The whole session as an unattended front end runs it; `running` is the image of a
  // Morvane running from the IDE folder; `force` is --force's; `keep_record` false is a dry run's.
  SessionResult RunSession(std::string pack_folder, std::optional<std::string> running = std::nullopt,
                           bool force = false, bool keep_record = true, std::string ide_folder = "C:\\IDE") {
    InstallSession session(sink, "langpack",
                           {.running_ide = [running](const std::string&) { return running; },
                            .folder_lock = {.system = &system, .wait = kWait},
                            .after_install = [this](const InstallChoices& choices, const std::string& language_file,
                                                    InstallLog& log) {
                              registered.push_back(choices.ide_folder + "|" + language_file);
                              // The step comes after the engine: the record is there.
                              record_there = fs.HasFile("C:\\IDE\\Deutsch\\Uninstall\\Record.ini");
                              locked_after_install = system.Locked("C:\\IDE");
                              log.Note("registered");
                              return registration_failures;
                            }});
    if (auto prepared = session.Prepare({pack_folder, ide_folder, std::nullopt, std::nullopt, "--ide-dir"}, fs)) {
      prepared->choices.keep_record = keep_record;
      if (session.Start(prepared->pack.SetupDir, prepared->choices, "--force", fs) &&
          session.CheckVersion(prepared->pack, prepared->choices, fs,
                               force ? std::nullopt : std::optional<std::string>("--force")))
        session.Run(prepared->pack, prepared->choices, fs);
    }
    log = session.Log().Text();
    return *session.Result();
  }

  // Never waited for: the in-memory lock is free at once or freed by the test.
  static constexpr std::chrono::milliseconds kWait{30'000};

  // The sample pack with these lines added to its setup.ini.
  void PackWith(const std::string& lines) {
    ASSERT_TRUE(fs.WriteFileAtomic("C:\\Pack\\setup.ini", setup_ini + lines).ok());
  }
  std::string Record() const { return fs.Bytes("C:\\IDE\\Deutsch\\Uninstall\\Record.ini"); }

  testing_support::MemoryPlatform fs;
  const std::string setup_ini = (AddSampleInstall(fs), fs.Bytes("C:\\Pack\\setup.ini"));
  testing_support::MemorySystem system;
  RecordingSink sink;
  std::vector<std::string> registered;
  std::vector<std::string> registration_failures;  // what the step after the engine returns
  bool record_there = false;
  bool locked_after_install = false;
  std::string log;
};

TEST_F(InstallSessionTest, AnInstallEndsInstalledAndThenRegisters) {
  const SessionResult ended = RunSession("C:\\Pack");
  EXPECT_EQ(ended.exit_code, kExitOk);
  EXPECT_EQ(ended.word, "installed");
  EXPECT_THAT(registered, testing::ElementsAre("C:\\IDE|C:\\Pack\\Data\\Deutsch.lang"));
  EXPECT_TRUE(record_there);
  // Settings, progress, the step after the engine, and the outcome, in that order.
  EXPECT_THAT(log, HasSubstr("IDE folder: C:\\IDE\r\n"));
  const size_t progress = log.find("--- progress"), step = log.find("registered\r\n");
  EXPECT_LT(progress, step);
  EXPECT_LT(log.find("readme.txt"), step);
  EXPECT_THAT(log.substr(step), HasSubstr("registered\r\n--- end\r\nOutcome: installed\r\nExit code: 0\r\n"));
}

TEST_F(InstallSessionTest, AFailedInstallEndsWithErrorsAndStillRegistersWhatItRecorded) {
  fs.FailOn(testing_support::MemoryPlatform::Op::CopyFile, "C:\\IDE\\readme.txt");
  const SessionResult ended = RunSession("C:\\Pack");
  EXPECT_EQ(ended.exit_code, kExitFailed);
  EXPECT_EQ(ended.word, "finished with errors");
  EXPECT_EQ(registered.size(), 1u);
  EXPECT_THAT(log, HasSubstr("Outcome: finished with errors\r\nExit code: 1\r\n"));
}

TEST_F(InstallSessionTest, AnUnreadablePackIsAUsageErrorInTheLogAndNothingRuns) {
  const SessionResult ended = RunSession("C:\\Nowhere");
  EXPECT_EQ(ended.end, SessionEnd::Refused);
  EXPECT_EQ(ended.exit_code, kExitUsage);
  EXPECT_THAT(ended.reason, HasSubstr("setup.ini"));
  EXPECT_THAT(log, HasSubstr("Not installed: " + ended.reason + "\r\n--- end\r\nOutcome: not installed\r\n"
                             "Exit code: 2\r\n"));
  EXPECT_THAT(registered, testing::IsEmpty());
}

TEST_F(InstallSessionTest, ARunningMorvaneEndsTheSessionBusyAfterItsSettings) {
  const SessionResult ended = RunSession("C:\\Pack", "C:\\IDE\\Morvane.exe");
  EXPECT_EQ(ended.end, SessionEnd::Busy);
  EXPECT_EQ(ended.exit_code, kExitTryLater);
  EXPECT_EQ(ended.word, "not installed: try again later");
  // Nothing ran between the settings and the refusal.
  EXPECT_THAT(log, HasSubstr("Items: "));
  EXPECT_THAT(log, HasSubstr("--- progress\r\nNot installed: Morvane is running (C:\\IDE\\Morvane.exe)"));
  EXPECT_THAT(log, HasSubstr("install anyway with --force.\r\n--- end\r\nOutcome: not installed: try again later\r\n"
                             "Exit code: 1618\r\n"));
  EXPECT_FALSE(fs.HasFile("C:\\IDE\\readme.txt"));
  EXPECT_THAT(registered, testing::IsEmpty());
}

// Where no one is asked, as page 1 asks, a mistyped folder is refused before anything is
// made in it; Morvane.exe or a Preferences folder alone is enough.
TEST_F(InstallSessionTest, AFolderThatIsNoMorvaneFolderRefusesTheSession) {
  fs.AddFolder("C:\\Empty");
  fs.AddFile("C:\\Other\\notes.txt", "");
  const struct {
    const char* folder;
    const char* says;
  } cases[] = {
      {"C:\\Missing", "\"C:\\Missing\" does not look like a Morvane folder: it does not exist"},
      {"C:\\Empty", "it holds neither Morvane.exe nor a Preferences folder"},
      {"C:\\Other", "it holds neither Morvane.exe nor a Preferences folder"},
  };
  for (const auto& c : cases) {
    const size_t writes = fs.WriteAttempts().size();
    const SessionResult ended = RunSession("C:\\Pack", std::nullopt, false, true, c.folder);
    EXPECT_EQ(ended.exit_code, kExitUsage) << c.folder;
    EXPECT_THAT(ended.reason, HasSubstr(c.says)) << c.folder;
    EXPECT_THAT(log, HasSubstr("install into this one anyway with --force.\r\n--- end\r\n")) << c.folder;
    EXPECT_EQ(fs.WriteAttempts().size(), writes) << c.folder;
  }
  fs.AddFile("C:\\Other\\Morvane.exe", "");
  EXPECT_EQ(RunSession("C:\\Pack", std::nullopt, false, true, "C:\\Other").exit_code, kExitOk);
  EXPECT_TRUE(fs.HasFile("C:\\Other\\readme.txt"));
}

TEST_F(InstallSessionTest, AnotherRunHoldingTheFolderPastTheWaitEndsTheSessionBusyWithNothingWritten) {
  // Held under another spelling of the folder, as a second front end may name it.
  const auto held = system.LockFolder("c:\\ide", std::chrono::milliseconds::zero());
  ASSERT_TRUE(held.ok() && held.value());
  const SessionResult ended = RunSession("C:\\Pack");
  EXPECT_EQ(ended.end, SessionEnd::Busy);
  EXPECT_EQ(ended.exit_code, kExitTryLater);
  EXPECT_THAT(ended.reason, HasSubstr("C:\\IDE"));
  // A try, then the one bounded wait.
  EXPECT_THAT(system.LockWaits(), testing::ElementsAre(std::chrono::milliseconds::zero(), kWait));
  EXPECT_THAT(sink.lines,
              testing::Contains(HasSubstr("Waiting for another install or undo of C:\\IDE to end (up to 30 s)")));
  EXPECT_THAT(log, HasSubstr("Not installed: another install or undo of C:\\IDE is still running; try again later.\r\n"
                             "--- end\r\nOutcome: not installed: try again later\r\nExit code: 1618\r\n"));
  EXPECT_FALSE(fs.HasFile("C:\\IDE\\readme.txt"));
  EXPECT_FALSE(fs.HasFile("C:\\IDE\\Deutsch\\Uninstall\\Record.ini"));
  EXPECT_THAT(registered, testing::IsEmpty());
}

TEST_F(InstallSessionTest, ALockFreedWithinTheWaitLetsTheSessionRunAndItHoldsTheLockUntilItsEnd) {
  auto held = system.LockFolder("C:\\IDE", std::chrono::milliseconds::zero());
  ASSERT_TRUE(held.ok() && held.value());
  system.FreeWhenWaitedFor("C:\\IDE");
  const SessionResult ended = RunSession("C:\\Pack");
  EXPECT_EQ(ended.exit_code, kExitOk);
  EXPECT_THAT(log, HasSubstr("Waiting for another install or undo of C:\\IDE to end"));
  EXPECT_TRUE(fs.HasFile("C:\\IDE\\readme.txt"));
  // Held through the step after the engine, given up with the end.
  EXPECT_TRUE(locked_after_install);
  EXPECT_FALSE(system.Locked("C:\\IDE"));
}

TEST_F(InstallSessionTest, AFreeFolderIsNotWaitedForAndADryRunTakesNoLock) {
  EXPECT_EQ(RunSession("C:\\Pack").exit_code, kExitOk);
  EXPECT_THAT(system.LockWaits(), testing::IsEmpty());
  EXPECT_THAT(log, testing::Not(HasSubstr("Waiting")));

  // A run that keeps no record writes nothing another run could meet.
  const auto held = system.LockFolder("C:\\IDE", std::chrono::milliseconds::zero());
  ASSERT_TRUE(held.ok() && held.value());
  EXPECT_EQ(RunSession("C:\\Pack", std::nullopt, /*force=*/false, /*keep_record=*/false).exit_code, kExitOk);
  EXPECT_THAT(system.LockWaits(), testing::IsEmpty());
}

// A failed registration leaves Apps & features and every detection rule without the
// install: the run failed, though every file is in place.
TEST_F(InstallSessionTest, AFailedRegistrationIsAFailureOfTheRun) {
  registration_failures = {"The uninstaller was not registered: Access is denied."};
  const SessionResult ended = RunSession("C:\\Pack");
  EXPECT_EQ(ended.exit_code, kExitFailed);
  EXPECT_EQ(ended.word, "finished with errors");
  EXPECT_THAT(sink.failures, testing::Contains("The uninstaller was not registered: Access is denied."));
  EXPECT_THAT(log, HasSubstr("FAILED: The uninstaller was not registered: Access is denied.\r\n--- end\r\n"));
}

// Each second install over a first, as the log tells it and the record keeps it.
TEST_F(InstallSessionTest, TheSameVersionRepairsANewerOneUpdatesAndAPackWithoutOneIsNotCompared) {
  const struct {
    const char* first;   // setup.ini lines of the first install's pack
    const char* second;  // and of the second's
    const char* decision;
    const char* recorded;  // the second run's Version line in the record; none: it has none
  } cases[] = {
      {"Version=1.2\r\n", "Version=1.2.0\r\n", "Version: repair, the same version 1.2 again\r\n", "Version=1.2.0\r\n"},
      {"Version=1.2\r\n", "Version=1.10\r\n", "Version: update from 1.2 to 1.10\r\n", "Version=1.10\r\n"},
      {"", "Version=1.0\r\n", "Installed version: none recorded\r\nVersion: not compared", "Version=1.0\r\n"},
      {"Version=2.0\r\n", "", "Pack version: none\r\nVersion: not compared, the pack has none", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    fs = testing_support::MemoryPlatform();
    AddSampleInstall(fs);
    PackWith(std::string(c.first) + "Publisher=Sample Works\r\n");
    ASSERT_EQ(RunSession("C:\\Pack").exit_code, kExitOk);
    PackWith(c.second);
    const SessionResult ended = RunSession("C:\\Pack");
    EXPECT_EQ(ended.exit_code, kExitOk);
    EXPECT_THAT(log, HasSubstr(c.decision));
    const std::string record = Record();
    const std::string second_run = record.substr(record.rfind("[Install "));
    if (c.recorded)
      EXPECT_THAT(second_run, HasSubstr(c.recorded));
    else
      EXPECT_THAT(second_run, testing::Not(HasSubstr("Version=")));
    // Publisher only where the pack has one.
    EXPECT_THAT(record, HasSubstr("Publisher=Sample Works\r\n"));
    EXPECT_THAT(second_run, testing::Not(HasSubstr("Publisher=")));
  }
}

TEST_F(InstallSessionTest, AnOlderPackOverANewerOneIsRefusedWithNothingWrittenUnlessForced) {
  PackWith("Version=1.1\r\n");
  ASSERT_EQ(RunSession("C:\\Pack").exit_code, kExitOk);
  registered.clear();
  const auto before = fs.Tree("C:\\");
  PackWith("Version=1.0.9\r\n");
  const auto pack_before = fs.Tree("C:\\");

  const SessionResult refused = RunSession("C:\\Pack");
  EXPECT_EQ(refused.end, SessionEnd::NewerInstalled);
  EXPECT_EQ(refused.exit_code, 1638);
  EXPECT_EQ(fs.Tree("C:\\"), pack_before);
  EXPECT_NE(fs.Tree("C:\\"), before);  // the check above sees the disk
  EXPECT_THAT(registered, testing::IsEmpty());
  EXPECT_THAT(log, HasSubstr("Pack version: 1.0.9\r\nInstalled version: 1.1\r\nVersion: refused\r\n"));
  EXPECT_THAT(log, HasSubstr("Not installed: version 1.1 of the pack is installed in \"C:\\IDE\", newer than this "
                             "pack's 1.0.9; install it anyway with --force.\r\n--- end\r\n"
                             "Outcome: not installed: a newer version is installed\r\nExit code: 1638\r\n"));

  const SessionResult forced = RunSession("C:\\Pack", std::nullopt, /*force=*/true);
  EXPECT_EQ(forced.exit_code, kExitOk);
  EXPECT_THAT(log, HasSubstr("newer than this pack's 1.0.9; installed anyway\r\n"));
  EXPECT_EQ(registered.size(), 1u);
  const std::string record = Record();
  EXPECT_THAT(record.substr(record.rfind("[Install ")), HasSubstr("Version=1.0.9\r\n"));
}

// The record is anyone's text: a Version there that spells none is no version at all.
TEST_F(InstallSessionTest, AMalformedVersionInTheRecordIsNone) {
  PackWith("Version=3.0\r\n");
  ASSERT_EQ(RunSession("C:\\Pack").exit_code, kExitOk);
  std::string record = Record();
  record.replace(record.find("Version=3.0"), 11, "Version=3.x%zz");
  ASSERT_TRUE(fs.WriteFileAtomic("C:\\IDE\\Deutsch\\Uninstall\\Record.ini", record).ok());
  PackWith("Version=1.0\r\n");
  EXPECT_EQ(RunSession("C:\\Pack").exit_code, kExitOk);
  EXPECT_THAT(log, HasSubstr("Installed version: none recorded\r\n"));
}

TEST_F(InstallSessionTest, APackWhoseVersionSpellsNoneIsAUsageErrorNamingSetupIniAndTheValue) {
  PackWith("Version=1.-2\r\n");
  const SessionResult ended = RunSession("C:\\Pack");
  EXPECT_EQ(ended.exit_code, kExitUsage);
  EXPECT_THAT(ended.reason, HasSubstr("C:\\Pack\\setup.ini: Version \"1.-2\" is no version: a part holds \"-\""));
  EXPECT_FALSE(fs.HasFile("C:\\IDE\\readme.txt"));
}

}  // namespace
