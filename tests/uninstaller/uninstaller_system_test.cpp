// What the uninstaller asks of the system, on the in-memory disk and system: the entry it
// writes for the record, the copy of itself it leaves, and what it has removed at the
// next start, in order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/uninstall/uninstaller.h"
#include "common/text.h"
#include "common/version.h"
#include "install/session/exit_code.h"
#include "support/memory_system.h"
#include "support/recording_sink.h"
#include "support/scenario_disk.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::RecordingSink;

// The sample installed on the memory disk, its record waiting for its uninstaller.
class UninstallerSystemTest : public testing::Test {
 protected:
  UninstallerSystemTest() : disk(testing_support::MakeMemoryDisk()) {
    testing_support::AddSample(*disk);
    RecordingSink sink;
    EXPECT_TRUE(testing_support::InstallSample(*disk, sink).ok()) << testing::PrintToString(sink.failures);
  }

  core::Result<uninstall::RegisteredUninstaller> Register() {
    return uninstall::RegisterUninstaller(disk->Path("IDE"), "Deutsch.lang", disk->fs(), system);
  }
  int RunUninstaller(RecordingSink& sink) {
    UndoSession session(sink, "Setup.exe", uninstall::UninstallerHooks(system));
    return uninstall::RunUninstaller(disk->Path("IDE\\Deutsch\\Uninstall\\"), session, sink, disk->fs(), system)
        .exit_code;
  }
  std::string Uninstaller() const { return disk->Path("IDE\\Deutsch\\Uninstall\\Uninstall.exe"); }

  std::unique_ptr<testing_support::ScenarioDisk> disk;
  testing_support::MemorySystem system;
};

TEST_F(UninstallerSystemTest, RegistersACopyOfTheRunningProgramAsTheRecordFoldersUninstallExe) {
  const auto registered = Register();
  ASSERT_TRUE(registered.ok()) << registered.message();
  EXPECT_EQ(registered.value().rights, uninstall::RecordFolderRights::AsHandedDown);
  EXPECT_THAT(system.ProgramCopies(), ElementsAre(Uninstaller()));

  const std::string key = "Morvane language pack Deutsch";
  EXPECT_EQ(registered.value().key, key);
  const std::string command = "\"" + Uninstaller() + "\" /UNINSTALL";
  const platform::UninstallEntry expected{.key = key,
                                          .display_name = "Sample - Deutsch",
                                          .display_version = kProductVersion,
                                          .publisher = "Morvane Language Pack Setup",
                                          .install_location = disk->Path("IDE"),
                                          .uninstall_string = command,
                                          .quiet_uninstall_string = command + " /VERYSILENT",
                                          .estimated_size_kb = 1};  // 48 bytes of files
  ASSERT_TRUE(system.Entries().contains(key));
  EXPECT_EQ(system.Entries().at(key), expected);
  EXPECT_EQ(system.Entries().size(), 1u);
}

// Registered again from Apps & features' own copy, the program copies nothing onto itself.
TEST_F(UninstallerSystemTest, RunFromItsUninstallExeTheProgramIsNotCopied) {
  system.SetProgramPath(text::UpperCase(Uninstaller()));
  ASSERT_TRUE(Register().ok());
  EXPECT_TRUE(system.ProgramCopies().empty());
  EXPECT_EQ(system.Entries().size(), 1u);
}

TEST_F(UninstallerSystemTest, UndoingRemovesTheEntryAndLeavesTheProgramThenItsFoldersToTheNextStart) {
  ASSERT_TRUE(Register().ok());
  RecordingSink sink;
  EXPECT_EQ(RunUninstaller(sink), kExitOk) << testing::PrintToString(sink.failures);
  EXPECT_TRUE(system.Entries().empty());
  EXPECT_THAT(system.DeletesAtRestart(),
              ElementsAre(Uninstaller(), disk->Path("IDE\\Deutsch\\Uninstall"), disk->Path("IDE\\Deutsch")));
}

// As for anyone but an administrator on Windows: the entry goes, the uninstaller is named as left.
TEST_F(UninstallerSystemTest, WhenTheSystemRefusesRemovalsAtTheNextStartTheUninstallerIsLeftAndSaidSo) {
  ASSERT_TRUE(Register().ok());
  system.RefuseDeleteAtRestart("Access is denied.");
  RecordingSink sink;
  EXPECT_EQ(RunUninstaller(sink), kExitFailed);
  EXPECT_TRUE(system.Entries().empty());
  ASSERT_EQ(sink.failures.size(), 1u);
  EXPECT_THAT(sink.failures[0], HasSubstr("Left the uninstaller: Cannot have " + Uninstaller()));
}

}  // namespace
