/*
 * Loads packs from a temporary folder on disk and checks what LoadSetupPack finds: the data
 * folder, the language file and, through ReadProvidedItems, the items. Each test puts its files in
 * place before it loads, as the language file is looked up during the load. The table at the end
 * covers StripMenuChars and needs no disk.
 */
#include "install/pack/setup_pack.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

platform::Platform& fs() { return platform::SystemPlatform(); }

class SetupPackOnDisk : public testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller's checks
  // still run after a failed load.
  void Load(std::string setup_ini) {
    dir.Write("setup.ini", setup_ini);
    ASSERT_TRUE(LoadSetupPack(pack, dir.core(), fs()).ok());
  }
  TempDir dir;
  SetupPack pack;
};

TEST_F(SetupPackOnDisk, FindsTheDataFolderAndTheLanguageFile) {
  dir.Write("Data\\Deutsch.lang", "x");
  dir.Write("Data\\Deutsch.txt", "x");
  Load("[Setup]\r\nDataDir=Data\r\n");
  EXPECT_EQ(pack.SetupDir, dir.core() + "\\");
  EXPECT_EQ(pack.DataFolder, "Data\\");
  EXPECT_EQ(pack.DataPath(), dir.core("Data\\"));
  EXPECT_EQ(pack.LanguageFilePath, dir.core("Data\\Deutsch.lang"));
}

TEST_F(SetupPackOnDisk, TheFirstDataDirOfTheFileCountsWithItsLetterCase) {
  // The section plays no part: "datadir" in [A] is passed over for its case, and [C] comes too
  // late. "Data\" already ends in a backslash and gets no second one.
  Load("[A]\r\ndatadir=Lower\r\n[B]\r\nDataDir=Data\\\r\n[C]\r\nDataDir=Later\r\n");
  EXPECT_EQ(pack.DataFolder, "Data\\");
  // Loads into the same pack again, so the folder found before must be cleared, not kept.
  Load("datadir=Lower\r\n");
  EXPECT_EQ(pack.DataFolder, "");
  EXPECT_EQ(pack.DataPath(), pack.SetupDir);
}

TEST_F(SetupPackOnDisk, APlainTextLanguageFileIsNotFound) {
  dir.Write("Deutsch.txt", "x");
  Load("Title=x\r\n");
  EXPECT_EQ(pack.LanguageFilePath, "");
}

TEST_F(SetupPackOnDisk, AFolderNamedLikeALanguageFileCounts) {
  dir.MakeDir("Data\\Deutsch.lang");
  Load("DataDir=Data\r\n");
  EXPECT_EQ(pack.LanguageFilePath, dir.core("Data\\Deutsch.lang"));
}

TEST_F(SetupPackOnDisk, AMissingSetupIniNamesItsPathAndTheReason) {
  const core::Status loaded = LoadSetupPack(pack, dir.core(), fs());
  ASSERT_FALSE(loaded.ok());
  const std::string& message = loaded.message();
  EXPECT_NE(message.find(dir.core("setup.ini")), std::string::npos) << message;
  // Asks for some text beyond the path without tying the test to the system's wording.
  EXPECT_GT(message.size(), dir.core("setup.ini").size() + 20) << message;
}

TEST_F(SetupPackOnDisk, AnItemCountsAsProvidedWhenItsValueIsNotEmpty) {
  Load("Help=\r\nManual= \r\nTemplates=T\r\n=U\r\nPreferences=p.ini\r\n");
  const ItemSet items = ReadProvidedItems(pack);
  EXPECT_FALSE(items.contains(Item::Help));
  EXPECT_TRUE(items.contains(Item::Manual));  // blanks count
  EXPECT_TRUE(items.contains(Item::Templates));
  EXPECT_FALSE(items.contains(Item::Reports));
  EXPECT_TRUE(items.contains(Item::Preferences));
  // A line with nothing before its "=" continues the value above it, so "=U" adds a second line to
  // Templates.
  EXPECT_EQ(pack.ReadSetupValue("Templates", ""), "T\r\nU");
  EXPECT_EQ(pack.ReadSetupValue("Title", "Morvane language pack"), "Morvane language pack");
}

struct StripCase {
  const char* caption;
  const char* stripped;
};

class StripMenuCharsCases : public testing::TestWithParam<StripCase> {};

TEST_P(StripMenuCharsCases, RemovesTheFirstDotsAndTheFirstAmpersand) {
  EXPECT_EQ(StripMenuChars(GetParam().caption), GetParam().stripped);
}

// Only one "&" goes, so "&&" leaves a single one, and only the first run of three dots: "A...B..."
// keeps its last.
INSTANTIATE_TEST_SUITE_P(Cases, StripMenuCharsCases,
                         testing::Values(StripCase{"&Preferences...", "Preferences"},
                                         StripCase{"Help && Support", "Help & Support"},
                                         StripCase{"A...B...", "AB..."},  //
                                         StripCase{"..&..", "...."},      // the dots go first, so those met once "&" is gone stay
                                         StripCase{"", ""}));

}  // namespace
