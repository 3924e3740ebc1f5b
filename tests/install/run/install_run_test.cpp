// The install run's rules on an in-memory disk: the preference merge, the Language
// preference, failures that must not pass in silence, and a run that has to stop.

#include "install/run/install_run.h"

#include <gtest/gtest.h>

#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

using testing_support::MemoryPlatform;
using testing_support::RecordingSink;
using Lines = std::vector<std::string>;

// A CR LF after each line, so the checks cover line ends too. An empty entry is a blank line, as
// the run leaves before and after a section it adds to an empty set.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Tests with two sets pass A before B, so trouble with A shows whether B still gets its turn.
constexpr const char* kSetA = "C:\\IDE\\Preferences\\Default\\A.ini";
constexpr const char* kSetB = "C:\\IDE\\Preferences\\Default\\B.ini";

class InstallRunTest : public testing::Test {
 protected:
  // The least a run needs: a language file to copy and an IDE folder to take it. No setup.ini is
  // written here, so each test has to write one and load the pack before it runs.
  InstallRunTest() {
    fs.AddFile("C:\\Pack\\Data\\Deutsch.lang", "lang");
    fs.AddFolder("C:\\IDE");
  }

  // A pack whose Preferences key lists the given pack preference files, each with its text.
  void PackWithPreferences(std::vector<std::pair<std::string, std::string>> files, std::string more_setup = "") {
    // Further names go on lines that begin with an equals sign: one.ini and two.ini give
    // "Preferences=one.ini\r\n=two.ini". With no files the key is left out. The ASSERT at the end
    // leaves only this helper, not the test that called it.
    std::string list;
    for (const auto& [name, text] : files) {
      list += (list.empty() ? "Preferences=" : "\r\n=") + name;
      fs.AddFile("C:\\Pack\\Data\\" + name, text);
    }
    fs.AddFile("C:\\Pack\\setup.ini", "DataDir=Data\r\n" + list + "\r\n" + more_setup);
    ASSERT_TRUE(LoadSetupPack(pack, "C:\\Pack", fs).ok());
  }

  // Ticks Preferences or nothing, so a test that needs Help or Manual calls Install itself. The
  // sets are merged and saved in the order given.
  InstallOutcome Run(std::vector<std::string> sets, bool preferences = true, std::string ide_folder = "C:\\IDE") {
    InstallChoices choices;
    choices.ide_folder = std::move(ide_folder);
    if (preferences) choices.items.insert(Item::Preferences);
    for (const std::string& set : sets) choices.pref_sets.push_back(SetNamedByFile("", set));
    return Install(pack, pack.LanguageFilePath, choices, sink, fs);
  }

  MemoryPlatform fs;
  SetupPack pack;
  RecordingSink sink;
};

// K is empty in one.ini, so the value from two.ini fills it; R has its value from the first line
// that names it, and "second" and "third" are dropped. The section name matches in either letter
// case. K stands below R, so it was put in first.
TEST_F(InstallRunTest, TheFirstNonEmptyPackValueWinsAndEmptyValuesDoNotBlock) {
  PackWithPreferences({{"one.ini", Crlf({"[Preferences]", "K=", "R=first", "R=second"})},
                       {"two.ini", Crlf({"[preferences]", "K=from two", "R=third"})}});
  fs.AddFile(kSetA, Crlf({"[Preferences]", "Language=Deutsch.lang"}));
  Run({kSetA});
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"[Preferences]", "R=first", "K=from two", "Language=Deutsch.lang"}));
}

// Missing has a value only in [Other], which doesn't count, so the pack's value is added to
// [Preferences] and the other section stays as it was.
TEST_F(InstallRunTest, ASetValueIsKeptAndAnEmptyOrMissingOneIsFilled) {
  PackWithPreferences({{"p.ini", Crlf({"[Preferences]", "Set=pack", "Empty=pack", "Missing=pack", "language=pack"})}});
  fs.AddFile(kSetA, Crlf({"[Preferences]", "Language=English.lang", "Set=mine", "Empty=", "[Other]", "Missing=other"}));
  Run({kSetA});
  // Language is forced; keys compare with their letter case, so "language" is another key.
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"[Preferences]", "language=pack", "Missing=pack", "Language=Deutsch.lang",
                                   "Set=mine", "Empty=pack", "[Other]", "Missing=other"}));
}

// A section that appears twice is read in both places: A comes from the first, B and C from the
// second, while X below [Other] is left out. The key that is only a space adds nothing and wipes
// nothing.
TEST_F(InstallRunTest, AHeaderOrAnEmptyKeyInAPackSectionIsPassedOver) {
  PackWithPreferences({{"p.ini", Crlf({"[Preferences]", "A=1", "[Other]", "X=no", "[PREFERENCES]", "B=2", " =wipe",
                                       "C=3"})}});
  fs.AddFile(kSetA, Crlf({"[Preferences]", "Keep=this", "Language=Deutsch.lang"}));
  Run({kSetA});
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"[Preferences]", "C=3", "B=2", "A=1", "Keep=this", "Language=Deutsch.lang"}));
}

TEST_F(InstallRunTest, AMissingPackFileIsReportedAndTheOthersAreMerged) {
  PackWithPreferences({{"p.ini", Crlf({"[Preferences]", "A=1"})}});
  // Replaces the setup file the helper wrote, so the pack is loaded again. The entry in the middle
  // is blank and names no file, which is why only gone.ini counts as unread.
  fs.AddFile("C:\\Pack\\setup.ini", "DataDir=Data\r\nPreferences=gone.ini\r\n= \r\n=p.ini\r\n");
  ASSERT_TRUE(LoadSetupPack(pack, "C:\\Pack", fs).ok());
  fs.AddFile(kSetA, "");
  const InstallOutcome outcome = Run({kSetA});
  EXPECT_EQ(outcome.unread_files, 1);
  EXPECT_EQ(sink.failures,
            (Lines{"Preferences not merged: Cannot open file \"C:\\Pack\\Data\\gone.ini\". The system cannot find the "
                   "file specified.",
                   "Install finished with errors: 0 failed copies, 1 unread file, 0 failed saves."}));
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"", "[Preferences]", "A=1", "Language=Deutsch.lang", ""}));
}

TEST_F(InstallRunTest, WithoutPreferencesTickedOnlyTheLanguageIsWritten) {
  PackWithPreferences({{"p.ini", Crlf({"[Preferences]", "A=1"})}});
  fs.AddFile(kSetA, Crlf({"[Preferences]"}));
  Run({kSetA}, /*preferences=*/false);
  // The set already had its section, so no blank line is added around it.
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"[Preferences]", "Language=Deutsch.lang"}));
}

// A.ini was never put on the disk; the run must neither create it nor let it keep B.ini from being
// saved.
TEST_F(InstallRunTest, ASetThatCannotBeReadIsLeftOutAndSaid) {
  PackWithPreferences({});
  fs.AddFile(kSetB, "");
  const InstallOutcome outcome = Run({kSetA, kSetB});
  EXPECT_EQ(outcome.unread_files, 1);
  ASSERT_FALSE(sink.failures.empty());
  EXPECT_EQ(sink.failures[0], std::string("Preference set not updated: Cannot open file \"") + kSetA +
                                  "\". The system cannot find the file specified.");
  EXPECT_FALSE(fs.HasFile(kSetA));
  EXPECT_EQ(fs.Bytes(kSetB), Crlf({"", "[Preferences]", "Language=Deutsch.lang", ""}));
}

TEST_F(InstallRunTest, EverySetIsSavedEvenWhenAnEarlierSaveFailed) {
  PackWithPreferences({});
  fs.AddFile(kSetA, "");
  fs.AddFile(kSetB, "");
  // Fails the write of the first set only. The write is atomic, so the old content, here empty,
  // must still be there afterwards.
  fs.FailOn(MemoryPlatform::Op::WriteFileAtomic, kSetA, "Access is denied.");
  const InstallOutcome outcome = Run({kSetA, kSetB});

  const std::string failure = std::string("Cannot write file \"") + kSetA + "\". Access is denied.";
  EXPECT_EQ(outcome.failed_saves, 1);
  EXPECT_EQ(sink.failures,
            (Lines{"Save failed: " + failure, "Install finished with errors: 0 failed copies, 1 failed save."}));
  // The report holds the bare reason, the failure line the same text behind "Save failed: ".
  EXPECT_EQ(sink.reports, (Lines{failure}));
  EXPECT_EQ(fs.Bytes(kSetA), "");
  EXPECT_EQ(fs.Bytes(kSetB), Crlf({"", "[Preferences]", "Language=Deutsch.lang", ""}));
}

TEST_F(InstallRunTest, ALanguageFolderThatCannotBeMadeStopsTheRunAndKeepsWhatWasDone) {
  PackWithPreferences({{"p.ini", Crlf({"[Preferences]", "A=1"})}}, "Help=Deutsch.chm\r\nManual=Guide.pdf\r\n");
  fs.AddFile("C:\\Pack\\Data\\Deutsch.chm", "chm");
  fs.AddFile(kSetA, "");
  // The language file goes into the IDE folder itself and needs no new folder; Help is the first
  // item that needs C:\IDE\Deutsch, so the run stops there.
  fs.FailOn(MemoryPlatform::Op::ForceDirectories, "C:\\IDE\\Deutsch", "Access is denied.");

  InstallChoices choices{"C:\\IDE", {}, {SetNamedByFile("A", kSetA)}};
  for (Item item : {Item::Help, Item::Manual, Item::Preferences}) choices.items.insert(item);
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, sink, fs);

  EXPECT_TRUE(outcome.stopped);
  const std::string reason = "Cannot create folder \"C:\\IDE\\Deutsch\". Access is denied.";
  // No copy was tried after the folder failed, so the counts are zero although the run stopped
  // with an error.
  EXPECT_EQ(sink.lines, (Lines{"C:\\IDE\\Deutsch.lang", "Install stopped: " + reason,
                               "Install stopped with errors: 0 failed copies, 0 failed saves."}));
  EXPECT_EQ(sink.reports, (Lines{reason}));
  // The language file arrived, so the set points at it; the merge, a later step, did not run.
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"", "[Preferences]", "Language=Deutsch.lang", ""}));
}

// The folder name is what stands before the first dot, so ".lang" gives none; with no IDE folder
// either, Help has nowhere to go.
TEST_F(InstallRunTest, AnEmptyIdeFolderWithADotLanguageNameStopsCleanly) {
  fs.AddFile("C:\\Pack\\Data\\.lang", "lang");
  fs.AddFile("C:\\Pack\\Data\\help.chm", "chm");
  fs.AddFile("C:\\Pack\\setup.ini", "DataDir=Data\r\nHelp=help.chm\r\n");
  ASSERT_TRUE(LoadSetupPack(pack, "C:\\Pack", fs).ok());
  InstallChoices choices{"", {}, {}};
  choices.items.insert(Item::Help);
  choices.keep_record = false;  // a record would stop the run before the copier has its say
  const InstallOutcome outcome = Install(pack, "C:\\Pack\\Data\\.lang", choices, sink, fs);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(sink.lines.front(), ".lang");
  EXPECT_EQ(sink.reports.size(), 1u);
  // Had the empty folder name been accepted, the help file would have landed here, relative to the
  // current folder.
  EXPECT_FALSE(fs.HasFile("help.chm"));
}

// The copier takes what follows the first equals sign as the file, so it copies Deutsch.lang,
// which the fixture provides. The preference is written from the name itself and keeps "x=".
TEST_F(InstallRunTest, ALanguageNameWithAnEqualsSignCopiesItsTailButWritesItWhole) {
  PackWithPreferences({});
  fs.AddFile(kSetA, "");
  InstallChoices choices{"C:\\IDE", {}, {SetNamedByFile("A", kSetA)}};
  Install(pack, "C:\\Pack\\Data\\x=Deutsch.lang", choices, sink, fs);
  EXPECT_EQ(sink.lines, (Lines{"C:\\IDE\\Deutsch.lang"}));
  EXPECT_EQ(fs.Bytes(kSetA), Crlf({"", "[Preferences]", "Language=x=Deutsch.lang", ""}));
}

TEST_F(InstallRunTest, FoldersInFilesGoIntoTheIdeFolderOnlyWhereTheirFoldersExist) {
  PackWithPreferences({}, "Files=DIR=Extra\r\n");
  fs.AddFile("C:\\Pack\\Data\\Extra\\Bin\\tool.dll", "dll");
  fs.AddFile("C:\\Pack\\Data\\Extra\\Doc\\read.me", "doc");
  // Only Bin exists below the IDE folder. Doc does not, and no folder is made there, so tool.dll
  // arrives and read.me is the one failed copy.
  fs.AddFolder("C:\\IDE\\Extra\\Bin");
  const InstallOutcome outcome = Run({});
  EXPECT_EQ(fs.FilesBelow("C:\\IDE"), (Lines{"Deutsch.lang", "Deutsch\\Uninstall\\Record.ini", "Extra\\Bin\\tool.dll"}));
  EXPECT_EQ(outcome.failed_copies, 1);
}

TEST_F(InstallRunTest, ReportsEveryPreferenceChange) {
  PackWithPreferences({{"p.ini", Crlf({"[Preferences]", "A=1", "B=2"})}});
  fs.AddFile(kSetA, Crlf({"[Preferences]", "Language=English.lang", "B=mine"}));
  Run({kSetA});
  // Two changes for three keys: B had a value and was kept, so it is not reported. Language comes
  // first, then the merge; a key the set lacked has an empty old value.
  ASSERT_EQ(sink.changes.size(), 2u);
  EXPECT_EQ(sink.changes[0].set_path, kSetA);
  EXPECT_EQ(sink.changes[0].key, "Language");
  EXPECT_EQ(sink.changes[0].old_value, "English.lang");
  EXPECT_EQ(sink.changes[0].new_value, "Deutsch.lang");
  EXPECT_EQ(sink.changes[1].key, "A");
  EXPECT_EQ(sink.changes[1].old_value, "");
}

}  // namespace
