// Item copying against what a hostile or odd pack and IDE folder can hand it: entry names
// that the core would take for paths, names of devices, language file names that make no
// folder, and folders too long to join a name to. Every write must stay in its folder,
// and whatever is not copied is said.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/run/install_run.h"
#include "install/run/item_copy.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::MemoryPlatform;
using testing_support::RecordingSink;
using Lines = std::vector<std::string>;

// A disk whose folder search also delivers the given names in Data\Templates: a POSIX disk
// holds names with "\" or ":", and an NTFS one, written past the Win32 layer, names like NUL.
class DiskWithOddNames : public MemoryPlatform {
 public:
  Lines odd_names;
  core::Result<std::vector<platform::DirEntry>> FindFiles(const std::string& pattern,
                                                              platform::SearchMask mask) override {
    auto found = MemoryPlatform::FindFiles(pattern, mask);
    if (!found.ok() || pattern != "C:\\Pack\\Data\\Templates\\*.*") return found;
    std::vector<platform::DirEntry> entries = found.value();
    for (const std::string& name : odd_names) entries.push_back({name, false});
    return entries;
  }
};

class HostileCopyTest : public testing::Test {
 protected:
  HostileCopyTest() {
    fs.AddFile("C:\\Pack\\Data\\Templates\\letter.txt", "letter");
    fs.AddFile("C:\\Pack\\Data\\help.chm", "help");
    fs.AddFolder("C:\\IDE");
  }

  ItemCopier Copier(std::string ide_folder = "C:\\IDE", std::string language_file = "Deutsch.lang") {
    return ItemCopier({"C:\\Pack\\Data\\", std::move(ide_folder), std::move(language_file)}, sink, fs);
  }

  DiskWithOddNames fs;
  RecordingSink sink;
};

TEST_F(HostileCopyTest, EntriesNamedLikePathsOrDevicesAreRefused) {
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"x\\..\\..\\..\\evil.txt", "holds a path separator"},  // a dot name would be skipped
      {"a/../../evil.txt", "holds a path separator"},
      {"C:evil.txt", "holds \":\""},
      {"nul.txt", "names a device"},
      {"CON", "names a device"},
      // A POSIX disk's names; the record could not keep them, so the undo would refuse it.
      {"read\x1B[2Jme.txt", "holds a control character"},
      {"a\nOutcome= fine.txt", "holds a control character"},
      {"del\x7F.txt", "holds a control character"},
  };
  for (const Case& c : cases) fs.odd_names.push_back(c.name);
  ItemCopier copier = Copier();
  copier.InstallItem("DIR=Templates", true);

  EXPECT_EQ(fs.FilesBelow("C:\\IDE"), Lines{"Deutsch\\Templates\\letter.txt"});
  EXPECT_EQ(copier.CopyCount(), 1);
  EXPECT_EQ(copier.TotalRefusedLines(), static_cast<int>(std::size(cases)));
  ASSERT_EQ(sink.failures.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_THAT(sink.failures[i], HasSubstr("Templates\\" + std::string(cases[i].name))) << cases[i].name;
    EXPECT_THAT(sink.failures[i], HasSubstr(cases[i].reason)) << cases[i].name;
  }
}

TEST_F(HostileCopyTest, ALineHoldingAControlCharacterIsRefused) {
  fs.AddFile("C:\\Pack\\Data\\help\x01.chm", "help");
  ItemCopier copier = Copier();
  EXPECT_TRUE(copier.InstallItem("help\x01.chm\r\nhelp.chm", true).ok());

  EXPECT_EQ(fs.FilesBelow("C:\\IDE"), Lines{"Deutsch\\help.chm"});
  EXPECT_EQ(copier.TotalRefusedLines(), 1);
  EXPECT_THAT(sink.failures, ElementsAre("Refused \"help\x01.chm\": it holds a control character"));
}

TEST_F(HostileCopyTest, ALanguageFolderThatWouldNotBeAFolderStopsTheItem) {
  const std::string long_name(260, 'L');
  struct Case {
    std::string ide_folder;
    std::string language_file;
    const char* reason;
  } cases[] = {
      {"C:\\IDE", "CON.lang", "names a device"},
      {"C:\\IDE", "nul.de.lang", "names a device"},
      {"C:\\IDE", long_name + ".lang", "too long"},
      {"C:\\" + std::string(250, 'i'), "Deutsch.lang", "too long"},  // fine alone, too long with the name
  };
  for (const Case& c : cases) {
    ItemCopier copier = Copier(c.ide_folder, c.language_file);
    const core::Status stopped = copier.InstallItem("help.chm", true);
    EXPECT_FALSE(stopped.ok()) << c.language_file << " did not stop the item";
    EXPECT_THAT(stopped.message(), HasSubstr(c.reason)) << c.language_file;
    EXPECT_THAT(stopped.message(), HasSubstr(c.language_file.substr(0, 7))) << c.language_file;
    EXPECT_EQ(copier.CopyCount(), 0);
  }
  EXPECT_EQ(fs.FilesBelow("C:\\"), (Lines{"Pack\\Data\\help.chm", "Pack\\Data\\Templates\\letter.txt"}));
}

// AddBackslash keeps 255 characters: joined to a longer folder, a name would land beside
// the folder or above it.
TEST_F(HostileCopyTest, AnIdeFolderTooLongToJoinANameToStopsTheCopy) {
  for (const std::string& ide_folder : {"C:\\" + std::string(260, 'i'),                        // beside it
                                        "C:\\" + std::string(251, 'i') + "\\" + std::string(9, 'j')}) {  // above it
    fs.AddFolder(ide_folder);
    ItemCopier copier = Copier(ide_folder);
    EXPECT_FALSE(copier.InstallItem("help.chm", false).ok());
    EXPECT_EQ(copier.CopyCount(), 0);
  }
  EXPECT_EQ(fs.FilesBelow("C:\\"), (Lines{"Pack\\Data\\help.chm", "Pack\\Data\\Templates\\letter.txt"}));
}

TEST_F(HostileCopyTest, APackFolderTooDeepToJoinANameToIsAFailureAndTheWalkEnds) {
  const std::string deep = "Templates\\" + std::string(250, 'N');
  fs.AddFile("C:\\Pack\\Data\\" + deep + "\\n\\x.sql", "x");
  ItemCopier copier = Copier();
  EXPECT_TRUE(copier.InstallItem("DIR=Templates", true).ok());
  EXPECT_THAT(sink.failures, ElementsAre("Copy failed: Cannot copy below \"" + deep + "\": the path is too long"));
  EXPECT_EQ(fs.FilesBelow("C:\\IDE"), Lines{"Deutsch\\Templates\\letter.txt"});
}

}  // namespace
