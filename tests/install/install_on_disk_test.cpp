// The whole run on a real folder: a fixture pack and a fixture IDE folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "install/install_run.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RecordingSink;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

platform::Platform& fs() { return platform::SystemPlatform(); }

// The last line gets its CRLF too, so a list that ends in an empty string ends in a blank line.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Language and EmptyKey are present but empty while Font has a value, so an update can be seen to
// fill the empty keys and to leave the filled one alone.
const std::string kDefaultSet = Crlf({"; Morvane preference set", "[General]", "Name=Default", "", "[Preferences]",
                                      "Language=", "Font=Courier New", "EmptyKey=", "", "[Editor]", "TabSize=2"});
const std::string kPersonalSet = Crlf({"[General]", "Name=Mine"});
// Names another language, so a write to this unticked set would show.
const std::string kOtherSet = Crlf({"[General]", "Name=Other", "[Preferences]", "Language=English.lang"});

// Builds a pack and an IDE folder in a temporary folder, loads the pack, and runs Install on both
// with the choices of the test. gtest makes a new fixture for each test, so files that one test
// changes or removes are back for the next.
class InstallOnDisk : public testing::Test {
 protected:
  InstallOnDisk() {
    dir.Write("Pack\\setup.ini", Crlf({"[Setup]", "Title=Morvane Sprachpaket", "DataDir=Data", "Help=Deutsch.chm",
                                       "Manual=Handbuch.pdf", "Templates=Templates", "Reports=Reports",
                                       "Preferences=Prefs\\Deutsch.ini", "Files=Deutsch.dic"}));
    for (const char* file : {"Deutsch.lang", "Deutsch.chm", "Handbuch.pdf", "Deutsch.dic", "Templates\\SQL\\select.sql",
                             "Templates\\SQL\\insert.sql", "Templates\\PLSQL\\package.sql", "Templates\\.svn\\entries",
                             "Reports\\Sessions\\locks.rep", "Reports\\Objects\\invalid.rep"})
      dir.Write(std::string("Pack\\Data\\") + file, std::string("content of ") + file);
    // The line "=Zeile 2" has no key of its own: it continues the value of Multi and has to stay
    // directly below it wherever that key is written.
    dir.Write("Pack\\Data\\Prefs\\Deutsch.ini",
              Crlf({"[Preferences]", "EmptyKey=Leer", "Font=Arial", "NewKey=Neu", "Multi=Zeile 1", "=Zeile 2"}));
    dir.Write("IDE\\Morvane.exe", "placeholder");
    dir.Write("IDE\\Preferences\\Default\\Default.ini", kDefaultSet);
    dir.Write("IDE\\Preferences\\Default\\Other.ini", kOtherSet);
    dir.Write("IDE\\Preferences\\user\\Mine.ini", kPersonalSet);
    // EXPECT and not ASSERT, because the ASSERT macros return from the function in a way that a
    // constructor does not allow.
    EXPECT_TRUE(LoadSetupPack(pack, dir.core("Pack"), fs()).ok());
  }

  InstallChoices Everything() const {
    InstallChoices c{dir.core("IDE"), ItemSet::All(), {}};
    // The plain path is joined from the same root and rest that the entry carries, so the two
    // cannot differ.
    const auto set = [&](const char* name, const char* rest, bool checked) {
      const platform::PathBelow file{dir.core("IDE"), rest};
      return PreferenceSetEntry{name, file.Full(), file, checked};
    };
    c.pref_sets = {set("Default", "Preferences\\Default\\Default.ini", true),
                   set("Other", "Preferences\\Default\\Other.ini", false),
                   set("Mine", "Preferences\\user\\Mine.ini", true)};
    return c;
  }

  InstallOutcome Run(const InstallChoices& choices) {
    return Install(pack, pack.LanguageFilePath, choices, sink, fs());
  }

  TempDir dir;
  SetupPack pack;
  RecordingSink sink;
};

TEST_F(InstallOnDisk, CopiesEveryItemAndUpdatesTheTickedSets) {
  const InstallOutcome outcome = Run(Everything());
  EXPECT_TRUE(outcome.ok());

  const std::string ide = dir.core("IDE");
  EXPECT_EQ(sink.lines, (Lines{ide + "\\Deutsch.lang", ide + "\\Deutsch.dic", ide + "\\Deutsch\\Deutsch.chm",
                               ide + "\\Deutsch\\Handbuch.pdf", ide + "\\Templates\\", ide + "\\Reports\\"}));

  for (const char* file : {"Deutsch.lang", "Deutsch.dic"})
    EXPECT_EQ(dir.Read(std::string("IDE\\") + file), std::string("content of ") + file);
  // The language file and the dictionary go directly into the IDE folder, while help, manual,
  // templates and reports go below its folder Deutsch.
  for (const char* file : {"Deutsch.chm", "Handbuch.pdf", "Templates\\SQL\\select.sql", "Templates\\SQL\\insert.sql",
                           "Templates\\PLSQL\\package.sql", "Reports\\Sessions\\locks.rep", "Reports\\Objects\\invalid.rep"})
    EXPECT_EQ(dir.Read(std::string("IDE\\Deutsch\\") + file), std::string("content of ") + file);
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Templates\\.svn"));
  EXPECT_FALSE(dir.Exists("IDE\\Templates"));

  // Existing keys keep their place; new ones go directly below the header, so the last
  // one written stands first.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"),
            Crlf({"; Morvane preference set", "[General]", "Name=Default", "", "[Preferences]", "Multi=Zeile 1",
                  "=Zeile 2", "NewKey=Neu", "Language=Deutsch.lang", "Font=Courier New", "EmptyKey=Leer", "",
                  "[Editor]", "TabSize=2"}));
  // Mine.ini had no [Preferences] section, so one is added at the end after a blank line. Its keys
  // stand in the reverse order of writing: Language went in first, then EmptyKey, Font, NewKey and
  // Multi from the pack. Font becomes Arial here because the set had no value for it.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\user\\Mine.ini"),
            Crlf({"[General]", "Name=Mine", "", "[Preferences]", "Multi=Zeile 1", "=Zeile 2", "NewKey=Neu",
                  "Font=Arial", "EmptyKey=Leer", "Language=Deutsch.lang", ""}));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Other.ini"), kOtherSet);
}

TEST_F(InstallOnDisk, UntickedItemsAreNotCopied) {
  InstallChoices choices = Everything();
  // Without Item::Preferences the keys of the pack stay out, but the ticked sets still get their
  // Language key, as the last check shows.
  for (Item item : {Item::Help, Item::Templates, Item::Preferences}) choices.items.erase(item);
  Run(choices);
  const std::string ide = dir.core("IDE");
  EXPECT_EQ(sink.lines, (Lines{ide + "\\Deutsch.lang", ide + "\\Deutsch.dic", ide + "\\Deutsch\\Handbuch.pdf",
                               ide + "\\Reports\\"}));
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Deutsch.chm"));
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Templates"));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\user\\Mine.ini"),
            Crlf({"[General]", "Name=Mine", "", "[Preferences]", "Language=Deutsch.lang", ""}));
}

TEST_F(InstallOnDisk, ALanguageFileThatDidNotArriveIsNotWrittenAndTheSetStaysUntouched) {
  // Removed after the fixture loaded the pack, so the pack still names the file and the failure
  // comes at the copy.
  std::filesystem::remove(dir.native() / "Pack" / "Data" / "Deutsch.lang");
  const auto set = dir.native() / "IDE" / "Preferences" / "Default" / "Default.ini";
  // Set an hour back, so that even a rewrite with the same content would show as a newer time.
  std::filesystem::last_write_time(set, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto stamp = std::filesystem::last_write_time(set);  // as the file system keeps it

  InstallChoices choices = Everything();
  // Leaves the Language key as the one change that the sets could still receive.
  choices.items.erase(Item::Preferences);
  const InstallOutcome outcome = Run(choices);

  EXPECT_EQ(outcome.failed_copies, 1);
  ASSERT_GE(sink.lines.size(), 2u);
  // The target is announced before the copy is tried, so its line is there even though the copy
  // fails. The line after it reports the failure and names the source.
  EXPECT_EQ(sink.lines[0], dir.core("IDE\\Deutsch.lang"));
  EXPECT_TRUE(sink.lines[1].starts_with("Copy failed: ")) << sink.lines[1];
  EXPECT_NE(sink.lines[1].find(dir.core("Pack\\Data\\Deutsch.lang")), std::string::npos) << sink.lines[1];
  EXPECT_EQ(sink.lines.back(), "Install finished with errors: 1 failed copy, 0 failed saves.");
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"), kDefaultSet);
  EXPECT_EQ(std::filesystem::last_write_time(set), stamp);
}

}  // namespace
