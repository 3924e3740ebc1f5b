// What the uninstaller asks of the system, on the in-memory disk and system: the entry it
// writes for the record, the copy of itself it leaves, what it has removed at the next
// start, in order, and the IDE folder's lock it holds meanwhile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

// Undone by its own uninstaller, then installed again before the restart: the new
// uninstaller and its folders must outlive the restart, and nothing else pending changes.
TEST_F(UninstallerSystemTest, RegisteringTakesBackExactlyTheRemovalsAnUndoLeftToTheNextStart) {
  const std::string other = "C:\\Other\\old.dll";
  const std::string near_miss = Uninstaller() + ".old";
  ASSERT_TRUE(system.DeleteAtRestart(other).ok());
  ASSERT_TRUE(Register().ok());
  RecordingSink sink;
  ASSERT_EQ(RunUninstaller(sink), kExitOk) << testing::PrintToString(sink.failures);
  ASSERT_TRUE(system.DeleteAtRestart(near_miss).ok());
  ASSERT_TRUE(system.DeleteAtRestart(text::UpperCase(disk->Path("IDE\\Deutsch"))).ok());
  ASSERT_EQ(system.DeletesAtRestart().size(), 6u);

  ASSERT_TRUE(testing_support::InstallSample(*disk, sink).ok()) << testing::PrintToString(sink.failures);
  const auto registered = Register();
  ASSERT_TRUE(registered.ok()) << registered.message();
  EXPECT_THAT(system.DeletesAtRestart(), ElementsAre(other, near_miss));
  EXPECT_EQ(system.Entries().size(), 1u);
}

TEST_F(UninstallerSystemTest, ARemovalThatCannotBeTakenBackFailsTheRegistration) {
  system.RefuseKeepAtRestart("Access is denied.");
  const auto registered = Register();
  ASSERT_FALSE(registered.ok());
  EXPECT_THAT(registered.message(), HasSubstr("Access is denied."));
  // Only the key's claim stands, which shows in no list and holds no version a detection
  // rule could find; the record names it for the undo.
  ASSERT_EQ(system.Entries().size(), 1u);
  const platform::UninstallEntry& claim = system.Entries().begin()->second;
  EXPECT_EQ(claim.install_location, disk->Path("IDE"));
  EXPECT_EQ(claim.display_name, "");
  EXPECT_EQ(claim.display_version, "");
  EXPECT_EQ(claim.uninstall_string, "");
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

TEST_F(UninstallerSystemTest, WhileAnotherRunHoldsTheFolderTheUninstallerSaysSoAndChangesNothing) {
  ASSERT_TRUE(Register().ok());
  {
    const auto other_run = system.LockFolder(disk->Path("IDE"), std::chrono::milliseconds::zero());
    ASSERT_TRUE(other_run.ok() && other_run.value());
    const auto before = disk->Tree("");
    RecordingSink sink;
    EXPECT_EQ(RunUninstaller(sink), kExitTryLater);
    EXPECT_THAT(sink.failures, ElementsAre(HasSubstr("another install or undo of " + disk->Path("IDE"))));
    EXPECT_EQ(disk->Tree(""), before);
    EXPECT_EQ(system.Entries().size(), 1u);
    EXPECT_TRUE(system.DeletesAtRestart().empty());
  }
  RecordingSink sink;
  EXPECT_EQ(RunUninstaller(sink), kExitOk) << testing::PrintToString(sink.failures);
  EXPECT_FALSE(system.Locked(disk->Path("IDE")));
}

// An entry of the list under the key, for the IDE folder at `location`.
platform::UninstallEntry EntryAt(const std::string& key, const std::string& location) {
  platform::UninstallEntry entry;
  entry.key = key;
  entry.display_name = "Other";
  entry.install_location = location;
  return entry;
}

// The entry shows the version and publisher of the record's latest run, Setup's own where
// the pack has none.
TEST_F(UninstallerSystemTest, TheEntryTellsThePacksVersionAndPublisher) {
  const struct {
    const char* lines;  // added to the pack's setup.ini for a second install
    const char* display_version;
    std::optional<uint32_t> major, minor;
    const char* publisher;
  } cases[] = {
      {"", kProductVersion, std::nullopt, std::nullopt, "Morvane Language Pack Setup"},
      {"Version=2.5.1\r\nPublisher=Sample Works\r\n", "2.5.1", 2, 5, "Sample Works"},
      {"Version=3\r\n", "3", 3, 0, "Morvane Language Pack Setup"},
  };
  const std::string setup_ini = disk->Read("Pack\\setup.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    disk->Write("Pack\\setup.ini", setup_ini + c.lines);
    RecordingSink sink;
    ASSERT_TRUE(testing_support::InstallSample(*disk, sink).ok());
    const auto registered = Register();
    ASSERT_TRUE(registered.ok()) << registered.message();
    const platform::UninstallEntry& entry = system.Entries().at(registered.value().key);
    EXPECT_EQ(entry.display_version, c.display_version);
    EXPECT_EQ(entry.version_major, c.major);
    EXPECT_EQ(entry.version_minor, c.minor);
    EXPECT_EQ(entry.publisher, c.publisher);
  }
}

// The plain key is the language's across the machine: the first IDE folder holds it, and
// another folder's install takes the hashed one rather than take it over.
TEST_F(UninstallerSystemTest, ThePlainKeyUnlessAnotherFoldersEntryHoldsIt) {
  const std::string plain = "Morvane language pack Deutsch";
  const std::string hashed = HashedUninstallKey({disk->Path("IDE"), "Deutsch"});
  const struct {
    const char* name;
    std::optional<std::string> holder;  // the InstallLocation of an entry under the plain key
    std::string chosen;
  } cases[] = {
      {"free", std::nullopt, plain},
      {"this folder's, spelled otherwise", text::UpperCase(disk->Path("IDE")) + "\\", plain},
      {"another folder's", disk->Path("Other IDE"), hashed},
      {"one without a location", "", hashed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::MemorySystem fresh;
    if (c.holder) {
      ASSERT_TRUE(fresh.WriteUninstallEntry(EntryAt(plain, *c.holder)).ok());
    }
    const auto registered = uninstall::RegisterUninstaller(disk->Path("IDE"), "Deutsch.lang", disk->fs(), fresh);
    ASSERT_TRUE(registered.ok()) << registered.message();
    EXPECT_EQ(registered.value().key, c.chosen);
    ASSERT_TRUE(fresh.Entries().contains(c.chosen));
    EXPECT_EQ(fresh.Entries().at(c.chosen).install_location, disk->Path("IDE"));
    // Another folder's entry is left as it was.
    if (c.chosen == hashed) {
      EXPECT_EQ(fresh.Entries().at(plain).install_location, *c.holder);
    }
  }
}

// Registered under the hashed key while another folder held the plain one, the pack moves
// to the plain key once that is free, and Apps & features shows it once.
TEST_F(UninstallerSystemTest, RegisteringUnderTheOtherKeyRemovesTheEarlierEntry) {
  const std::string plain = "Morvane language pack Deutsch";
  ASSERT_TRUE(system.WriteUninstallEntry(EntryAt(plain, disk->Path("Other IDE"))).ok());
  ASSERT_EQ(Register().value().key, HashedUninstallKey({disk->Path("IDE"), "Deutsch"}));
  ASSERT_TRUE(system.DeleteUninstallEntry(plain, std::nullopt).ok());

  ASSERT_EQ(Register().value().key, plain);
  EXPECT_THAT(system.Entries(), testing::ElementsAre(testing::Key(plain)));
  // The undo removes what the record registered under either name.
  RecordingSink sink;
  EXPECT_EQ(RunUninstaller(sink), kExitOk) << testing::PrintToString(sink.failures);
  EXPECT_TRUE(system.Entries().empty());
}

// The plain key names no folder: a record that names it has the undo remove the entry only
// when it is the record's folder's, so no record can remove another folder's entry.
TEST_F(UninstallerSystemTest, TheUndoLeavesAnEntryUnderThePlainKeyThatIsAnotherFolders) {
  const std::string plain = "Morvane language pack Deutsch";
  ASSERT_EQ(Register().value().key, plain);
  const platform::UninstallEntry other = EntryAt(plain, "D:\\Other IDE");
  ASSERT_TRUE(system.WriteUninstallEntry(other).ok());

  RecordingSink sink;
  EXPECT_EQ(RunUninstaller(sink), kExitOk) << testing::PrintToString(sink.failures);
  EXPECT_THAT(system.Entries(), testing::ElementsAre(testing::Pair(plain, other)));
  EXPECT_FALSE(disk->fs().ReadFile(disk->Path("IDE\\Deutsch\\Uninstall\\Record.ini")).ok());
}

}  // namespace
