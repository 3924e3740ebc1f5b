// The install session over the in-memory disk: what it logs from start to end, the guard
// against a running Morvane, and the step after the engine, whichever way the session ends.

#include "install/session/install_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/session/exit_code.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using testing::HasSubstr;
using testing_support::RecordingSink;

class InstallSessionTest : public testing::Test {
 protected:
  void SetUp() override { testing_support::AddSampleInstall(fs); }

  // The whole session as an unattended front end runs it; `running` is the image of a
  // Morvane running from the IDE folder.
  SessionResult RunSession(std::string pack_folder, std::optional<std::string> running = std::nullopt,
                           std::string ide_folder = "C:\\IDE") {
    InstallSession session(sink, "langpack",
                           {.running_ide = [running](const std::string&) { return running; },
                            .after_install = [this](const InstallChoices& choices, const std::string& language_file,
                                                    InstallLog& log) {
                              registered.push_back(choices.ide_folder + "|" + language_file);
                              // The step comes after the engine: the record is there.
                              record_there = fs.HasFile("C:\\IDE\\Deutsch\\Uninstall\\Record.ini");
                              log.Note("registered");
                            }});
    if (auto prepared = session.Prepare({pack_folder, ide_folder, std::nullopt, std::nullopt, "--ide-dir"}, fs))
      if (session.Start(prepared->pack.SetupDir, prepared->choices, "--force", fs))
        session.Run(prepared->pack, prepared->choices, fs);
    log = session.Log().Text();
    return *session.Result();
  }

  testing_support::MemoryPlatform fs;
  RecordingSink sink;
  std::vector<std::string> registered;
  bool record_there = false;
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

TEST_F(InstallSessionTest, ARunningMorvaneRefusesTheSessionAfterItsSettings) {
  const SessionResult ended = RunSession("C:\\Pack", "C:\\IDE\\Morvane.exe");
  EXPECT_EQ(ended.exit_code, kExitUsage);
  EXPECT_EQ(ended.word, "not installed");
  // Nothing ran between the settings and the refusal.
  EXPECT_THAT(log, HasSubstr("Items: "));
  EXPECT_THAT(log, HasSubstr("--- progress\r\nNot installed: Morvane is running (C:\\IDE\\Morvane.exe)"));
  EXPECT_THAT(log, HasSubstr("install anyway with --force.\r\n--- end\r\nOutcome: not installed\r\n"));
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
    const SessionResult ended = RunSession("C:\\Pack", std::nullopt, c.folder);
    EXPECT_EQ(ended.exit_code, kExitUsage) << c.folder;
    EXPECT_THAT(ended.reason, HasSubstr(c.says)) << c.folder;
    EXPECT_THAT(log, HasSubstr("install into this one anyway with --force.\r\n--- end\r\n")) << c.folder;
    EXPECT_EQ(fs.WriteAttempts().size(), writes) << c.folder;
  }
  fs.AddFile("C:\\Other\\Morvane.exe", "");
  EXPECT_EQ(RunSession("C:\\Pack", std::nullopt, "C:\\Other").exit_code, kExitOk);
  EXPECT_TRUE(fs.HasFile("C:\\Other\\readme.txt"));
}

}  // namespace
