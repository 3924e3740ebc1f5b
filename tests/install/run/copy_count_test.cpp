#include "install/run/copy_count.h"

#include <gtest/gtest.h>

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
  CopyWatch watch(fs, [&](const std::string& target) { watched.push_back(target); });
  testing_support::RecordingSink sink;
  Install(pack, pack.LanguageFilePath, choices, sink, watch);
  EXPECT_EQ(watched.size(), 6u);
  EXPECT_EQ(watched.front(), "C:\\IDE\\Deutsch.lang");
  EXPECT_EQ(watched.back(), "C:\\IDE\\Deutsch\\T\\b\\3.sql");
}

}  // namespace
