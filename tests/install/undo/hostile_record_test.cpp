// A record that an install of it could not have written, added to the record of the sample
// install as anyone who can write the record folder could: the undo refuses it whole,
// changing nothing, and names the entry; a change recorded for a set outside the IDE
// folder's Preferences folder is undone only when the undo names that set, and is left
// and named otherwise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "install/record/record_place.h"
#include "install/undo/undo_run.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"
#include "support/scenario_disk.h"

namespace {

using testing::HasSubstr;
using testing_support::RecordingSink;
using testing_support::ScenarioDisk;

constexpr char kRecord[] = "IDE\\Deutsch\\Uninstall\\Record.ini";
constexpr char kForeignSet[] = "Windows\\win.ini";
constexpr char kForeignBytes[] = "[Preferences]\r\nK=installed\r\n";

// The sample installed, a file of another program outside the IDE folder that holds what
// a crafted change says it wrote, and the entry added to the record.
std::unique_ptr<ScenarioDisk> InstalledWith(const std::string& entry) {
  auto disk = testing_support::MakeMemoryDisk();
  testing_support::AddSample(*disk);
  RecordingSink sink;
  EXPECT_TRUE(testing_support::InstallSample(*disk, sink).ok());
  disk->Write(kForeignSet, kForeignBytes);
  disk->Write(kRecord, disk->Read(kRecord) + entry);
  return disk;
}

core::Result<UndoOutcome> Undo(ScenarioDisk& disk, RecordingSink& sink, std::vector<std::string> sets = {}) {
  return Undo({{disk.Path("IDE"), "Deutsch"}, false, std::move(sets)}, sink, disk.fs());
}

std::string Preference(const std::string& set) {
  return "[Preference 900]\r\nSet=" + set + "\r\nSection=Preferences\r\nKey=K\r\nBefore=old\r\nAfter=installed\r\n\r\n";
}

std::string File(const std::string& path, const std::string& backup = "") {
  return "[File 900]\r\nPath=" + path + "\r\nSize=4\r\nHash=0123456789abcdef\r\nReplaced=" +
         (backup.empty() ? "0" : "1\r\nBackup=" + backup) + "\r\n\r\n";
}

TEST(HostileRecord, ARecordNoInstallCouldHaveWrittenIsRefusedBeforeAnythingChanges) {
  const struct {
    std::string entry;
    const char* named;  // the entry and what is wrong with it
  } cases[] = {
      // Uninstall entries: only those Setup.exe registers for this folder and language.
      {"[Uninstaller 900]\r\nKey=OtherProduct\r\n\r\n", "[Uninstaller 900] Key \"OtherProduct\" is not the entry"},
      // The two names of the entry of another language folder, or the hashed one of another IDE folder.
      {"[Uninstaller 900]\r\nKey=Morvane language pack Deutsch\\Sub\r\n\r\n", "[Uninstaller 900] Key"},
      {"[Uninstaller 900]\r\nKey=" + HashedUninstallKey({"C:\\IDE", "Francais"}) + "\r\n\r\n", "[Uninstaller 900] Key"},
      {"[Uninstaller 900]\r\nKey=" + PlainUninstallKey({"C:\\IDE", "Francais"}) + "\r\n\r\n", "[Uninstaller 900] Key"},
      {"[Uninstaller 900]\r\nKey=" + HashedUninstallKey({"C:\\Other", "Deutsch"}) + "\r\n\r\n", "[Uninstaller 900] Key"},
      // Sets: a file, not a device or a stream, with no character that cuts or changes its name.
      {Preference("C:\\IDE\\Preferences\\Default\\Default.ini%00.txt"), "[Preference 900] Set"},
      {Preference("C:\\IDE\\Preferences\\Default\\Default.ini:stream"), "holds \":\""},
      {Preference("ab:stream"), "holds \":\""},
      {Preference("C:Default.ini"), "holds \":\""},
      {Preference("C:\\IDE\\Preferences\\Default\\CON.ini"), "\"CON.ini\" names a device"},
      {Preference("C:\\IDE\\Preferences\\Default\\Default%0a.ini"), "\"C:\\IDE\\Preferences\\Default\\Default%0a.ini\""},
      // Paths below the IDE folder.
      {File("Morvane.exe::$DATA"), "[File 900] Path"},
      {File("ab:stream"), "would name a stream"},
      {File("..%00"), "control character"},
      {File("a\\..%00"), "control character"},
      {File("nul%00"), "control character"},
      {File("help%01.chm"), "control character"},
      {File("help%7f.chm"), "control character"},
      {File("..\\Windows\\win.ini"), "would leave the folder"},
      {File("Deutsch\\Uninstall\\Record.ini"), "record folder"},
      {File("Francais\\uninstall. \\Uninstall.exe"), "record folder"},
      {File(".\\Deutsch\\.\\Uninstall\\Backup\\2.bak"), "record folder"},
      {"[Folder 900]\r\nPath=Deutsch\\UNINSTALL\r\n\r\n", "[Folder 900] Path"},
      {"[Folder 900]\r\nPath=. \\.\r\n\r\n", "names the IDE folder itself"},
      // Backups: files of the record folder's Backup folder alone.
      {File("readme.txt", "Record.ini"), "[File 900] Backup \"Record.ini\": it lies outside the folder Backup"},
      {File("readme.txt", "Uninstall.exe"), "outside the folder Backup"},
      {File("readme.txt", "Backup"), "outside the folder Backup"},
      {File("readme.txt", "Backup\\..\\Record.ini"), "\"..\" is no plain name"},
      {File("readme.txt", "Backup\\\\1.bak"), "is no plain name"},
      {File("readme.txt", "Backup\\CON"), "is no plain name"},
      {File("readme.txt", "Backup\\1.bak::$DATA"), "holds \":\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    auto disk = InstalledWith(c.entry);
    const auto before = disk->Tree("");
    RecordingSink sink;
    const auto outcome = Undo(*disk, sink);
    ASSERT_FALSE(outcome.ok());
    EXPECT_THAT(outcome.message(), HasSubstr("Cannot use the install record \"" + disk->Path(kRecord) + "\""));
    EXPECT_THAT(outcome.message(), HasSubstr(c.named));
    EXPECT_EQ(disk->Tree(""), before);
    EXPECT_THAT(sink.lines, testing::IsEmpty());
  }
}

// A set elsewhere is one the install was told to change; so must the undo be, or it leaves
// the set's changes, each named, and keeps the record.
TEST(HostileRecord, ASetOutsideThePreferencesFolderIsUndoneOnlyWhereTheUndoNamesIt) {
  const std::string foreign = "C:\\" + std::string(kForeignSet);
  for (const std::string& set : {foreign, std::string("C:\\IDE\\Preferences\\..\\..\\Windows\\win.ini"),
                                 std::string("C:\\IDE\\Preferences\\Default/..\\..\\..\\Windows\\win.ini")}) {
    SCOPED_TRACE(set);
    auto disk = InstalledWith(Preference(set));
    RecordingSink sink;
    const auto left = Undo(*disk, sink);
    ASSERT_TRUE(left.ok()) << left.message();
    EXPECT_EQ(left.value().left, 1);
    EXPECT_FALSE(left.value().record_gone);
    EXPECT_THAT(sink.failures, testing::Contains(HasSubstr("Left [Preferences] K in " + set + ": the set lies outside")));
    EXPECT_EQ(disk->Read(kForeignSet), kForeignBytes);
    EXPECT_EQ(disk->Read("IDE\\Preferences\\Default\\Default.ini"),
              testing_support::SampleSetsBefore()["C:\\IDE\\Preferences\\Default\\Default.ini"]);
  }

  // Named again, in another letter case, the set is put back and the record goes.
  auto disk = InstalledWith(Preference(foreign));
  RecordingSink sink;
  const auto undone = Undo(*disk, sink, {"c:\\WINDOWS\\Win.ini"});
  ASSERT_TRUE(undone.ok()) << undone.message();
  EXPECT_TRUE(undone.value().ok()) << testing::PrintToString(sink.failures);
  EXPECT_EQ(disk->Read(kForeignSet), "[Preferences]\r\nK=old\r\n");
  EXPECT_FALSE(disk->fs().ReadFile(disk->Path(kRecord)).ok());
}

// The entries the front end removes are those registered for the place, each once, in
// whatever letter case the record holds them; the plain name only as the place's folder's.
TEST(HostileRecord, TheUninstallEntriesRemovedAreThoseRegisteredForThePlace) {
  const std::string hashed = HashedUninstallKey({"C:\\IDE", "Deutsch"});
  const std::string plain = PlainUninstallKey({"C:\\IDE", "Deutsch"});
  auto disk = InstalledWith("[Uninstaller 900]\r\nKey=" + text::UpperCase(hashed) + "\r\n\r\n[Uninstaller 901]\r\nKey=" +
                            hashed + "\r\n\r\n[Uninstaller 902]\r\nKey=" + text::UpperCase(plain) + "\r\n\r\n");
  RecordingSink sink;
  const auto outcome = Undo(*disk, sink);
  ASSERT_TRUE(outcome.ok()) << outcome.message();
  // Newest step first.
  EXPECT_EQ(outcome.value().uninstall_keys,
            (std::vector<RecordedEntryKey>{{plain, disk->Path("IDE")}, {hashed, std::nullopt}}));
}

}  // namespace
