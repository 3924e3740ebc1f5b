/*
 * Covers the string functions that take paths apart and put them together, without touching a
 * disk. The length limit of AddBackslash carries over to Join, and JoinKeepsFolder tells
 * beforehand whether a folder would survive it.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

namespace {

// The limit is 255 bytes with the backslash included: 254 bytes gain one, 255 stay as they are,
// and 300 are cut to 255 with none added.
TEST(Paths, AddBackslashKeepsTheShortStringLimit) {
  EXPECT_EQ(paths::AddBackslash(""), "");
  EXPECT_EQ(paths::AddBackslash("C:\\x"), "C:\\x\\");
  EXPECT_EQ(paths::AddBackslash("C:\\x\\"), "C:\\x\\");
  const std::string p254(254, 'a'), p255(255, 'a'), p300(300, 'a');
  EXPECT_EQ(paths::AddBackslash(p254), p254 + "\\");
  EXPECT_EQ(paths::AddBackslash(p255), p255);  // no room: no backslash
  EXPECT_EQ(paths::AddBackslash(p300), p255);
}

TEST(Paths, RemoveBackslashTakesAtMostOne) {
  EXPECT_EQ(paths::RemoveBackslash("C:\\x\\\\"), "C:\\x\\");
  // A drive root gets no exception and loses its backslash too.
  EXPECT_EQ(paths::RemoveBackslash("C:\\"), "C:");
  EXPECT_EQ(paths::RemoveBackslash("x"), "x");
  EXPECT_EQ(paths::RemoveBackslash(""), "");
}

// The separator stays with the folder, so folder and name together give the path again. The
// extension starts at the last dot of the name and includes it; a dot in a folder, as in "a.b\c",
// does not count.
TEST(Paths, ExtractSplitsAtTheLastBackslashOrColon) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"C:\\Tools\\IDE\\ide.exe %1", "C:\\Tools\\IDE\\", "ide.exe %1", ".exe %1"},
      {"C:name.txt", "C:", "name.txt", ".txt"},
      {"plain", "", "plain", ""},
      {"a.b\\c", "a.b\\", "c", ""},
      {"abc.def.lang", "", "abc.def.lang", ".lang"},
      {"\"", "", "\"", ""},
      {"dir\\", "dir\\", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paths::ExtractFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(paths::ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(paths::ExtractFileExt(c.path), c.ext) << c.path;
  }
}

TEST(Paths, JoinLeavesANameAloneUnderAnEmptyFolder) {
  EXPECT_EQ(paths::Join("", "x.txt"), "x.txt");
  EXPECT_EQ(paths::Join("C:\\a", "x.txt"), "C:\\a\\x.txt");
}

TEST(Paths, JoinKeepsFolderOnlyWhenAddBackslashCutsNothing) {
  const std::string p254(254, 'a'), p255(255, 'a');
  const struct {
    std::string folder;
    bool kept;
  } cases[] = {
      {"", true},
      {"C:\\x", true},
      {p254, true},
      {p254 + "\\", true},
      {p255, false},                             // no room for the backslash
      {p254 + "\\b", false},                    // cut right after a backslash: the parent
      {p255 + std::string(45, 'b'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(paths::JoinKeepsFolder(c.folder), c.kept) << c.folder.size();
}

}  // namespace
