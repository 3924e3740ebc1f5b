/*
 * Runs an ItemCopier on an in-memory disk and compares the lines it writes, its counts and the
 * files that end up below the IDE folder. An item's text is cut at its first equals sign: the part
 * before it decides between file and folder mode, the rest names one file or folder per line. A
 * flag then chooses the IDE folder or the language folder in it as the target. Tables of cases go
 * through one parameterised test, each with a fresh fixture; the single tests after them cover
 * repeated calls, injected failures and items that must stop.
 */
#include "install/run/item_copy.h"

#include <gtest/gtest.h>

#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

using testing_support::MemoryPlatform;
using testing_support::RecordingSink;
using Lines = std::vector<std::string>;

// A data folder whose entries come in name order, so that "first-met" is fixed.
class ItemCopyTest : public testing::Test {
 protected:
  // A file's content is its own path below the data folder, so a test can tell which source
  // arrived. The last entries spell the record folder in several ways; they exist in the pack, so
  // a refusal can't be mistaken for a missing source.
  ItemCopyTest() {
    for (const char* file : {"a.txt", "c.txt", "x.txt", ".hidden.txt", "sub\\x.txt",             //
                             "Templates\\Group1\\t1.sql", "Templates\\Group2\\t2.sql",           //
                             "Templates\\.svn\\entries", "Templates\\readme.txt",                //
                             "Deep\\A\\B\\f.txt", "Deep\\A\\g.txt", "Flat\\f1.txt", "Flat\\f2.txt",  //
                             "Mixed\\A\\x.txt", "Mixed\\B\\C\\y.txt",                             //
                             "Deutsch\\Uninstall\\Record.ini", "Deutsch\\UNINST~1\\Record.ini",      //
                             "Other\\uninstall.\\x", "Uninstall\\Record.ini"})
      fs.AddFile(std::string("C:\\Pack\\Data\\") + file, file);
    // Holds no file, so it must leave no trace in the target.
    fs.AddFolder("C:\\Pack\\Data\\Templates\\Empty");
    fs.AddFolder("C:\\IDE");
    fs.AddFolder("C:\\IDE\\Deutsch\\Uninstall");  // an earlier install's record folder
  }

  // The language folder's name comes from language_file, here Deutsch. Copiers made in one test
  // share the fixture's sink and disk, so their lines add up.
  ItemCopier Copier(std::string ide_folder = "C:\\IDE", std::string language_file = "Deutsch.lang") {
    return ItemCopier({"C:\\Pack\\Data\\", std::move(ide_folder), std::move(language_file)}, sink, fs);
  }

  MemoryPlatform fs;
  RecordingSink sink;
};

// One item text and what must come of it.
struct CopyCase {
  const char* spec;
  bool into_language_folder;
  Lines lines;
  // Counts copies tried, failed ones included: "missing.txt\na.txt" gives 2 although one file
  // arrives. A refused line is not tried and adds nothing.
  int copy_count;
  Lines files;  // below the IDE folder afterwards
};

// googletest finds this by the type's namespace and prints the item text for a failed case instead
// of the struct's raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << '"' << c.spec << '"'; }

class ItemCopyCases : public ItemCopyTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(ItemCopyCases, WritesTheProgressLinesAndCopies) {
  const CopyCase& c = GetParam();
  ItemCopier copier = Copier();
  copier.InstallItem(c.spec, c.into_language_folder);
  EXPECT_EQ(sink.lines, c.lines);
  EXPECT_EQ(copier.CopyCount(), c.copy_count);
  EXPECT_EQ(fs.FilesBelow("C:\\IDE"), c.files);
  // Ties the counts to the messages: a failed copy or a refused line must give exactly one failure
  // line, and nothing else may write one.
  EXPECT_EQ(copier.TotalFailedCopies() + copier.TotalRefusedLines(), static_cast<int>(sink.failures.size()));
}

// The cut at the equals sign comes before the split into lines: in "a.txt\nb=c.txt" the first line
// belongs to the key, so only c.txt is copied. Blanks around a name and empty lines are dropped. A
// failed line doesn't stop the ones after it.
INSTANTIATE_TEST_SUITE_P(
    FileMode, ItemCopyCases,
    testing::Values(
        CopyCase{"", false, {}, 0, {}},  //
        CopyCase{"a.txt", false, {"C:\\IDE\\a.txt"}, 1, {"a.txt"}},
        CopyCase{"FILE=x.txt", false, {"C:\\IDE\\x.txt"}, 1, {"x.txt"}},
        CopyCase{"a.txt\nb=c.txt", false, {"C:\\IDE\\c.txt"}, 1, {"c.txt"}},
        CopyCase{" \t\n  a.txt \t\n\t", false, {"C:\\IDE\\a.txt"}, 1, {"a.txt"}},
        CopyCase{"a.txt\r\nx.txt", true, {"C:\\IDE\\Deutsch\\a.txt", "C:\\IDE\\Deutsch\\x.txt"}, 2,
                 {"Deutsch\\a.txt", "Deutsch\\x.txt"}},
        CopyCase{".hidden.txt", false, {"C:\\IDE\\.hidden.txt"}, 1, {".hidden.txt"}},  // named, so copied
        CopyCase{"sub\\x.txt", true, {"C:\\IDE\\Deutsch\\sub\\x.txt"}, 1, {"Deutsch\\sub\\x.txt"}},
        // Outside the language folder no folder is made, so the copy fails and says why.
        CopyCase{"sub\\x.txt",
                 false,
                 {"C:\\IDE\\sub\\x.txt",
                  "Copy failed: Cannot create file \"C:\\IDE\\sub\\x.txt\". The system cannot find the path specified."},
                 1,
                 {}},
        CopyCase{"missing.txt\na.txt",
                 false,
                 {"C:\\IDE\\missing.txt",
                  "Copy failed: Cannot open file \"C:\\Pack\\Data\\missing.txt\". The system cannot find the file "
                  "specified.",
                  "C:\\IDE\\a.txt"},
                 2,
                 {"a.txt"}}));

// A folder gets a progress line when it has sub-folders and the flag is still set. Deep holds A
// and A holds B, which gives two lines; B holds only files and gives none. A folder that doesn't
// exist is passed over without a failure. A failed copy names its target as well as the reason,
// since no line before it did.
INSTANTIATE_TEST_SUITE_P(
    FolderMode, ItemCopyCases,
    testing::Values(
        CopyCase{"DIR=", true, {}, 0, {}},
        CopyCase{"DIR=Nope", true, {}, 0, {}},
        CopyCase{"DIR=Flat", true, {}, 2, {"Deutsch\\Flat\\f1.txt", "Deutsch\\Flat\\f2.txt"}},  // only files: no line
        // One level of groups: one line, built on the IDE folder; dot names skipped, the
        // empty group not created.
        CopyCase{"dir = Templates",
                 true,
                 {"C:\\IDE\\Templates\\"},
                 3,
                 {"Deutsch\\Templates\\Group1\\t1.sql", "Deutsch\\Templates\\Group2\\t2.sql",
                  "Deutsch\\Templates\\readme.txt"}},
        CopyCase{"DIR=Deep", true, {"C:\\IDE\\Deep\\", "C:\\IDE\\Deep\\A\\"}, 2,  // a chain two levels deep
                 {"Deutsch\\Deep\\A\\B\\f.txt", "Deutsch\\Deep\\A\\g.txt"}},
        // The first sub-folder's return clears the flag: B and C write no line.
        CopyCase{"DIR=Mixed", true, {"C:\\IDE\\Mixed\\"}, 2, {"Deutsch\\Mixed\\A\\x.txt", "Deutsch\\Mixed\\B\\C\\y.txt"}},
        // The flag is set again for every line.
        CopyCase{"Directory=Flat\nDeep\nMixed",
                 true,
                 {"C:\\IDE\\Deep\\", "C:\\IDE\\Deep\\A\\", "C:\\IDE\\Mixed\\"},
                 6,
                 {"Deutsch\\Deep\\A\\B\\f.txt", "Deutsch\\Deep\\A\\g.txt", "Deutsch\\Flat\\f1.txt",
                  "Deutsch\\Flat\\f2.txt", "Deutsch\\Mixed\\A\\x.txt", "Deutsch\\Mixed\\B\\C\\y.txt"}},
        // Into the IDE folder itself no folder is made: only files whose folder exists arrive.
        CopyCase{"DIR=Flat",
                 false,
                 {"Copy failed: C:\\IDE\\Flat\\f1.txt - Cannot create file \"C:\\IDE\\Flat\\f1.txt\". The system "
                  "cannot find the path specified.",
                  "Copy failed: C:\\IDE\\Flat\\f2.txt - Cannot create file \"C:\\IDE\\Flat\\f2.txt\". The system "
                  "cannot find the path specified."},
                 2,
                 {}}));

// The name is judged as text, in folder mode too, and the message quotes it as the pack wrote it.
// Only that line is dropped: a.txt after "..\secret.txt" is still copied, and the count is 1.
INSTANTIATE_TEST_SUITE_P(
    Refused, ItemCopyCases,
    testing::Values(
        CopyCase{"..\\secret.txt\na.txt",
                 false,
                 {"Refused \"..\\secret.txt\": a \"..\" component would leave the folder", "C:\\IDE\\a.txt"},
                 1,
                 {"a.txt"}},
        CopyCase{"\\Windows\\x.txt", false, {"Refused \"\\Windows\\x.txt\": a rooted path would leave the folder"}, 0, {}},
        CopyCase{"C:x.txt", true, {"Refused \"C:x.txt\": a drive would leave the folder"}, 0, {}},
        CopyCase{"DIR=..\\Data", true, {"Refused \"..\\Data\": a \"..\" component would leave the folder"}, 0, {}}));

// Undo trusts what it finds in a language folder's record folder; the pack writes nothing
// there, by any of the names Windows takes for it.
INSTANTIATE_TEST_SUITE_P(
    RecordFolder, ItemCopyCases,
    testing::Values(
        CopyCase{"=Deutsch\\Uninstall\\Record.ini\na.txt",
                 false,
                 {"Refused \"C:\\IDE\\Deutsch\\Uninstall\\Record.ini\": the undo's own folder; no pack item is "
                  "written there",
                  "C:\\IDE\\a.txt"},
                 1,
                 {"a.txt"}},
        CopyCase{"=Other\\uninstall.\\x", false,
                 {"Refused \"C:\\IDE\\Other\\uninstall.\\x\": the undo's own folder; no pack item is written there"},
                 0, {}},
        CopyCase{"=Deutsch\\UNINST~1\\Record.ini", false,
                 {"Refused \"C:\\IDE\\Deutsch\\UNINST~1\\Record.ini\": the undo's own folder; no pack item is "
                  "written there"},
                 0, {}},
        CopyCase{"=Deutsch/.\\uninstall /Record.ini", false,
                 {"Refused \"C:\\IDE\\Deutsch/.\\uninstall /Record.ini\": the undo's own folder; no pack item is "
                  "written there"},
                 0, {}},
        // A Templates folder of that name, copied into the language folder.
        CopyCase{"DIR=Uninstall", true,
                 {"Refused \"C:\\IDE\\Deutsch\\Uninstall\\Record.ini\": the undo's own folder; no pack item is "
                  "written there"},
                 0, {}}));

TEST_F(ItemCopyTest, NoFolderIsMadeForWhatGoesIntoTheRecordFolder) {
  // The fixture's disk already has a record folder, so a folder made by mistake would not show
  // there; this one starts with an empty IDE folder.
  MemoryPlatform fresh;
  fresh.AddFile("C:\\Pack\\Data\\Uninstall\\Backup\\1.bak", "planted");
  fresh.AddFolder("C:\\IDE");
  RecordingSink lines;
  ItemCopier copier({"C:\\Pack\\Data\\", "C:\\IDE", "Deutsch.lang"}, lines, fresh);
  // A refused file is not an error of the item: the call succeeds and the refusal shows in its own
  // total.
  ASSERT_TRUE(copier.InstallItem("DIR=Uninstall", true).ok());
  EXPECT_EQ(copier.TotalRefusedLines(), 1);
  // Target folders are made on the way to a copy, so the refusal has to come before that step, or
  // an empty language folder would be left behind.
  EXPECT_EQ(fresh.Tree("C:\\IDE"), (std::map<std::string, std::string>{}));
}

TEST_F(ItemCopyTest, ReplacesAnExistingTarget) {
  fs.AddFile("C:\\IDE\\a.txt", "old");
  Copier().InstallItem("a.txt", false);
  EXPECT_EQ(fs.Bytes("C:\\IDE\\a.txt"), "a.txt");
}

// The count belongs to the latest call: 3 for the three template files, then 0, even though an
// empty text has nothing to copy.
TEST_F(ItemCopyTest, CountsEachCallAfresh) {
  ItemCopier copier = Copier();
  copier.InstallItem("DIR=Templates", true);
  EXPECT_EQ(copier.CopyCount(), 3);
  copier.InstallItem("", true);
  EXPECT_EQ(copier.CopyCount(), 0);
}

TEST_F(ItemCopyTest, AFailedFolderCopyNamesTheFileAndTheOthersGoOn) {
  // Fails the first of the three files, so the two after it show that the folder copy goes on.
  fs.FailOn(MemoryPlatform::Op::CopyFile, "C:\\IDE\\Deutsch\\Templates\\Group1\\t1.sql", "Disk full.");
  ItemCopier copier = Copier();
  copier.InstallItem("DIR=Templates", true);
  EXPECT_EQ(sink.lines, (Lines{"C:\\IDE\\Templates\\",
                               "Copy failed: C:\\IDE\\Deutsch\\Templates\\Group1\\t1.sql - Cannot copy file "
                               "\"C:\\IDE\\Deutsch\\Templates\\Group1\\t1.sql\". Disk full."}));
  // Three copies were tried and one failed, which leaves the two files listed below.
  EXPECT_EQ(copier.CopyCount(), 3);
  EXPECT_EQ(copier.FailedCount(), 1);
  EXPECT_EQ(fs.FilesBelow("C:\\IDE\\Deutsch\\Templates"), (Lines{"Group2\\t2.sql", "readme.txt"}));
}

TEST_F(ItemCopyTest, AFolderThatCannotBeSearchedIsAFailure) {
  // The failure is matched by path, so this has to be the very pattern the copier searches with.
  fs.FailOn(MemoryPlatform::Op::FindFiles, "C:\\Pack\\Data\\Flat\\*.*", "Access is denied.");
  ItemCopier copier = Copier();
  copier.InstallItem("DIR=Flat", true);
  EXPECT_EQ(sink.failures, (Lines{"Copy failed: Cannot search \"C:\\Pack\\Data\\Flat\\*.*\". Access is denied."}));
  // No file was tried, yet the search counts as one failed copy, so a folder that can't be read
  // doesn't pass for an empty or missing one.
  EXPECT_EQ(copier.TotalFailedCopies(), 1);
}

TEST_F(ItemCopyTest, AnEmptyIdeFolderGivesRelativeTargets) {
  Copier("").InstallItem("a.txt", false);
  Copier("").InstallItem("x.txt", true);
  // With no IDE folder the target has no leading backslash, which would make it a path from the
  // root of the drive.
  EXPECT_EQ(sink.lines, (Lines{"a.txt", "Deutsch\\x.txt"}));
  EXPECT_TRUE(fs.HasFile("a.txt"));
  EXPECT_TRUE(fs.HasFile("Deutsch\\x.txt"));
}

TEST_F(ItemCopyTest, ALanguageFolderThatCannotBeMadeStopsTheItem) {
  // A file under the folder's name keeps the language folder from being made.
  fs.AddFile("C:\\IDE\\Deutsch", "a file where the folder belongs");
  ItemCopier copier = Copier();
  EXPECT_FALSE(copier.InstallItem("a.txt\nx.txt", true).ok());
  // The folder is made before the first line is handled, so neither a.txt nor x.txt is tried.
  EXPECT_EQ(copier.CopyCount(), 0);

  // An empty IDE folder and a language file named ".lang" leave no folder name at all.
  const core::Status stopped = Copier("", ".lang").InstallItem("a.txt", true);
  ASSERT_FALSE(stopped.ok());
  EXPECT_NE(stopped.message().find("\".lang\""), std::string::npos) << stopped.message();
  // Both copiers wrote to this sink; the error comes back as the status, and no progress line
  // promises a file.
  EXPECT_TRUE(sink.lines.empty());
}

// The first dot counts, not the last as for a file extension: "abc.def.lang" gives "abc". A name
// without a dot is taken whole, and one that begins with a dot gives an empty name, which callers
// have to expect.
TEST(LanguageFolderName, IsTheNameUpToItsFirstDot) {
  EXPECT_EQ(LanguageFolderName("abc.def.lang"), "abc");
  EXPECT_EQ(LanguageFolderName("Deutsch"), "Deutsch");
  EXPECT_EQ(LanguageFolderName(".lang"), "");
}

}  // namespace
