/*
 * Checks loading language files from disk: the choice between plain and scrambled text, failed
 * reads, and repeated loads into one object. The fixture writes files into a temporary folder and
 * loads them into one TLanguageFile, so what an earlier load left behind is part of what is
 * tested. A last test feeds arbitrary bytes straight to LoadFromBuffer and bounds the size of the
 * result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "formats/language_file.h"
#include "support/temp_dir.h"

namespace {

const std::string kPlain = ":Deutsch\r\n:by K. Vogel\r\n||0100000000000000000000\r\nSetupForm\r\n";

// The key stream is applied by exclusive or, so the same pass scrambles and restores.
std::string Scrambled(std::string bytes) {
  ApplyKeyStream(bytes.data(), bytes.size());
  return bytes;
}

class LanguageFileLoad : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  TLanguageFile file_;
};

TEST_F(LanguageFileLoad, TheExtensionAloneDecidesWhetherTheFileIsScrambled) {
  struct Case {
    const char* name;
    bool scrambled;
  };
  // Only ".txt", in either letter case, means plain text. In "dir.txt\\a" the extension belongs to
  // the folder, so the file counts as having none and is scrambled.
  const Case cases[] = {{"a.txt", false}, {"a.TXT", false}, {"a.lang", true}, {"a.txt.lang", true}, {"a", true},
                        {"dir.txt\\a", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write(c.name, c.scrambled ? Scrambled(kPlain) : kPlain);
    ASSERT_TRUE(file_.LoadFromFile(dir_.core(c.name)));
    EXPECT_EQ(file_.FileName, dir_.core(c.name));
    EXPECT_EQ(file_.LanguageName, "Deutsch");
    EXPECT_EQ(file_.Credits, "by K. Vogel");
    ASSERT_EQ(file_.Count(), 1);
    EXPECT_EQ(file_.Items(0).FormName, "SetupForm");
  }
}

TEST_F(LanguageFileLoad, APlainFileUnderAScrambledNameLoadsAsGarbage) {
  // The loader still applies the key stream: ':' is 0x3A, and 0x3A ^ 0xA7 = 0x9D, so the first
  // line no longer starts with a colon. The load succeeds all the same, so a true result does not
  // prove the content was readable.
  dir_.Write("plain.lang", kPlain);
  EXPECT_TRUE(file_.LoadFromFile(dir_.core("plain.lang")));
  EXPECT_EQ(file_.LanguageName, "");
  EXPECT_EQ(file_.Count(), 0);
}

TEST_F(LanguageFileLoad, AnEmptyFileLoadsWithNothingInIt) {
  dir_.Write("empty.lang", "");
  EXPECT_TRUE(file_.LoadFromFile(dir_.core("empty.lang")));
  EXPECT_EQ(file_.Count(), 0);
  EXPECT_EQ(file_.LanguageName, "");
  EXPECT_EQ(file_.HeaderText, "");
}

TEST_F(LanguageFileLoad, AFileThatCannotBeReadFailsAndKeepsTheHeaderItHad) {
  dir_.Write("good.txt", kPlain);
  dir_.MakeDir("folder.lang");
  for (const char* unreadable : {"missing.lang", "folder.lang"}) {
    SCOPED_TRACE(unreadable);
    // Loaded again in each round, because the failed load below drops the items but keeps the
    // header.
    ASSERT_TRUE(file_.LoadFromFile(dir_.core("good.txt")));
    ASSERT_EQ(file_.Count(), 1);
    const core::Status status = file_.TryLoadFromFile(dir_.core(unreadable));
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find(unreadable), std::string::npos) << status.message();
    EXPECT_EQ(file_.FileName, dir_.core(unreadable));
    EXPECT_EQ(file_.Count(), 0);
    EXPECT_EQ(file_.LanguageName, "Deutsch");
    EXPECT_FALSE(file_.LoadFromFile(dir_.core(unreadable)));
  }
}

TEST_F(LanguageFileLoad, ALaterLoadReplacesItemsAndEveryHeaderField) {
  dir_.Write("first.txt", kPlain + "||0100000000000000000000\r\nSecond\r\n");
  // Has no header lines, so the fields of the first file must be emptied by the load itself.
  dir_.Write("second.txt", "||0100000000000000000000\r\nOther\r\n");
  ASSERT_TRUE(file_.LoadFromFile(dir_.core("first.txt")));
  ASSERT_EQ(file_.Count(), 2);
  ASSERT_TRUE(file_.LoadFromFile(dir_.core("second.txt")));
  EXPECT_EQ(file_.LanguageName, "");
  EXPECT_EQ(file_.Credits, "");
  ASSERT_EQ(file_.Count(), 1);
  EXPECT_EQ(file_.Items(0).FormName, "Other");
}

// Hostile content: every byte sequence must load, and what it yields stays in proportion
// to the input (each line lands in at most one field, plus one break per line).
TEST(LanguageFileAdversarial, AnyBytesLoadWithoutFailingOrGrowingOutOfProportion) {
  std::string random(20000, '\0');
  uint32_t state = 12345;
  for (char& c : random) {
    state = state * 1103515245u + 12345u;
    // The literal has 14 characters and a closing zero byte at index 14, so % 15 stays within it.
    c = static_cast<char>("||$x0-9 :\r\n\0ab"[(state >> 16) % 15]);
  }
  const std::string inputs[] = {
      random,
      "||$7FFFFFFF$7FFFFFFF\r\na\r\nb",
      "||-9-9-9-9-9-9-9-9-9-9-9\r\na",
      "||9999999999999999999999",
      std::string(5000, '|'),
      "||99" + std::string(3000, '\n'),
      std::string("||01\0\r\n||01\r\n", 13),
      std::string(3000, ':'),
      "||",
  };
  for (const std::string& input : inputs) {
    for (bool scrambled : {false, true}) {
      // A copy, so that the limits below are measured against the unchanged input.
      std::string bytes = input;
      TLanguageFile file;
      file.LoadFromBuffer(bytes, scrambled);
      size_t field_bytes = file.HeaderText.size() + file.SettingsText.size();
      for (int i = 0; i < file.Count(); ++i) {
        const TTranslateItem& item = file.Items(i);
        for (std::string_view f : {item.FormName, item.Text2, item.ComponentName, item.Kind, item.Text5,
                                   item.SourceText, item.Text7, item.Text8, item.Translation, item.Text10,
                                   item.MultiLineText})
          field_bytes += f.size();
      }
      // The output can be larger than the input, since a lone LF of one byte can come back as the
      // two bytes CR LF.
      EXPECT_LE(field_bytes, 3 * input.size()) << input.substr(0, 40);
      // An item needs at least the two bytes "||", hence half the input size.
      EXPECT_LE(static_cast<size_t>(file.Count()), input.size() / 2) << input.substr(0, 40);
    }
  }
}

}  // namespace
