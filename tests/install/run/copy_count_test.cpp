#include "install/run/copy_count.h"

#include <gtest/gtest.h>
#include "install/run/install_events.h"

#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

using testing_support::MemoryPlatform;

class CopyProgressTest : public testing::Test {
 protected:
  CopyProgressTest() {
    fs.AddFile("C:\\Pack\\setup.ini", "DataDir=Data\r\nHelp=h.chm\r\nTemplates=T\r\nFiles=x.txt\r\n");
    fs.AddFile("C:\\Pack\\Data\\Deutsch.lang", "lang");
    fs.AddFile("C:\\Pack\\Data\\h.chm", "help");
    fs.AddFile("C:\\Pack\\Data\\x.txt", "x");
    fs.AddFile("C:\\Pack\\Data\\T\\a\\1.sql", "1");
    fs.AddFile("C:\\Pack\\Data\\T\\a\\2.sql", "2");
    fs.AddFile("C:\\Pack\\Data\\T\\b\\3.sql", "3");
    fs.AddLink("C:\\Pack\\Data\\T\\b\\evil.sql", false);
    fs.AddFile("C:\\IDE\\Preferences\\Default\\A.ini", "");
    EXPECT_TRUE(LoadSetupPack(pack, "C:\\Pack", fs).ok());
    choices.ide_folder = "C:\\IDE";
    choices.items = ItemSet::All();
    choices.pref_sets = {SetNamedByFile("A", "C:\\IDE\\Preferences\\Default\\A.ini")};
  }

  // The install, with the target of every copy it tells of.
  InstallOutcome InstallWatched(std::vector<std::string>& ticked) {
    CopyTicks ticks([&](const std::string& target) { ticked.push_back(target); });
    testing_support::RecordingSink sink;
    return Install(pack, pack.LanguageFilePath, choices, sink, fs, ticks);
  }

  MemoryPlatform fs;
  SetupPack pack;
  InstallChoices choices;
};

TEST_F(CopyProgressTest, CountsWhatTheRunCopiesAndChangesNothing) {
  const int before = fs.Operations();
  // The language file, the extra file, the help file and three templates; the link is refused.
  EXPECT_EQ(CountCopies(pack, pack.LanguageFilePath, choices, fs), 6);
  EXPECT_GT(fs.Operations(), before);
  EXPECT_EQ(fs.FilesBelow("C:\\IDE"), std::vector<std::string>{"Preferences\\Default\\A.ini"});
  EXPECT_EQ(fs.Bytes("C:\\IDE\\Preferences\\Default\\A.ini"), "");
  EXPECT_TRUE(fs.WriteAttempts().empty());

  std::vector<std::string> watched;
  const InstallOutcome outcome = InstallWatched(watched);
  EXPECT_EQ(watched.size(), 6u);
  EXPECT_EQ(watched.front(), "C:\\IDE\\Deutsch.lang");
  EXPECT_EQ(watched.back(), "C:\\IDE\\Deutsch\\T\\b\\3.sql");
  EXPECT_EQ(outcome.copied_files, 6);
  EXPECT_EQ(outcome.sets_updated, 1);
}

// Installed again over files the user edited since: the record keeps each edited file
// before it is replaced, and that keeping is no copy of the run's that the bar could count.
TEST_F(CopyProgressTest, AnInstallOverEditedFilesTicksOncePerCopy) {
  std::vector<std::string> first;
  InstallWatched(first);
  fs.AddFile("C:\\IDE\\Deutsch.lang", "edited");
  fs.AddFile("C:\\IDE\\Deutsch\\T\\a\\1.sql", "edited");
  const int total = CountCopies(pack, pack.LanguageFilePath, choices, fs);

  std::vector<std::string> again;
  const InstallOutcome outcome = InstallWatched(again);
  EXPECT_EQ(total, 6);
  EXPECT_EQ(static_cast<int>(again.size()), total);
  EXPECT_EQ(again, first);
  EXPECT_EQ(outcome.copied_files + outcome.failed_copies, total);
  EXPECT_EQ(outcome.failed_copies, 0);
  // Both edited files were kept, so the keeping copies were made.
  EXPECT_EQ(fs.FilesBelow("C:\\IDE\\Deutsch\\Uninstall\\Backup").size(), 2u);
  EXPECT_EQ(fs.Bytes("C:\\IDE\\Deutsch.lang"), "lang");
}

}  // namespace
