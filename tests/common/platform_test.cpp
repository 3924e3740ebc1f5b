#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/wildcard.h"
#include "support/temp_dir.h"

namespace {

using platform::SearchMask;
using testing_support::TempDir;

platform::Platform& fs() { return platform::SystemPlatform(); }

std::vector<std::string> Names(const std::vector<platform::DirEntry>& entries, bool with_kind = false) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(with_kind && e.is_folder ? e.name + "\\" : e.name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Platform, ReadFileFailureNamesTheFileAndTheReason) {
  TempDir dir;
  auto r = fs().ReadFile(dir.core("missing.ini"));
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.message().find(dir.core("missing.ini")), std::string::npos) << r.message();
  EXPECT_GT(r.message().size(), dir.core("missing.ini").size() + 20) << "no reason given: " << r.message();
}

TEST(Platform, WriteFileAtomicReplacesWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  dir.Write("set.ini", "old");
  const std::string bytes("a\r\nb\0c", 6);
  ASSERT_TRUE(fs().WriteFileAtomic(dir.core("set.ini"), bytes).ok());
  EXPECT_EQ(dir.Read("set.ini"), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.native()), {}), 1);

  auto read = fs().ReadFile(dir.core("set.ini"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), bytes);
}

// The two ways the platform replaces a file: a save of bytes, and a copy of "src.txt";
// the target is named relative to the folder.
struct Replacement {
  const char* name;
  platform::Status (*run)(const TempDir& dir, const std::string& target);
};

const Replacement kReplacements[] = {
    {"save", [](const TempDir& dir, const std::string& target) { return fs().WriteFileAtomic(dir.core(target), "new"); }},
    {"copy", [](const TempDir& dir, const std::string& target) {
       return fs().CopyFile({dir.core(""), "src.txt"}, {dir.core(""), target});
     }},
};

size_t EntryCount(const TempDir& dir, const char* folder = "") {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.native() / folder), {}));
}

std::filesystem::perms Permissions(const TempDir& dir, const char* name) {
  return std::filesystem::status(dir.native() / name).permissions();
}

TEST(Platform, ReplacementsWriteANewFileWholeAndWritableWithNothingBeside) {
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    dir.MakeDir("out");
    ASSERT_TRUE(r.run(dir, "out\\new.txt").ok()) << r.name;
    EXPECT_EQ(dir.Read("out\\new.txt"), "new") << r.name;
    EXPECT_EQ(EntryCount(dir, "out"), 1u) << r.name;
    EXPECT_NE(Permissions(dir, "out/new.txt") & std::filesystem::perms::owner_write, std::filesystem::perms::none)
        << r.name;
    // A second run meets the file it made and replaces it.
    dir.Write("out\\new.txt", "old");
    ASSERT_TRUE(r.run(dir, "out\\new.txt").ok()) << r.name;
    EXPECT_EQ(dir.Read("out\\new.txt"), "new") << r.name;
    EXPECT_EQ(EntryCount(dir, "out"), 1u) << r.name;
  }
}

TEST(Platform, ReplacementsKeepTheReplacedFilesPermissions) {
  namespace stdfs = std::filesystem;
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    dir.Write("own.txt", "old");
    stdfs::permissions(dir.native() / "own.txt", stdfs::perms::owner_read | stdfs::perms::owner_write);
    const stdfs::perms before = Permissions(dir, "own.txt");
    ASSERT_TRUE(r.run(dir, "own.txt").ok()) << r.name;
    EXPECT_EQ(dir.Read("own.txt"), "new") << r.name;
    EXPECT_EQ(Permissions(dir, "own.txt"), before) << r.name;
  }
}

TEST(Platform, ReplacementsRefuseAReadOnlyTargetAndKeepIt) {
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    dir.Write("ro.ini", "keep");
    std::filesystem::permissions(dir.native() / "ro.ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const platform::Status status = r.run(dir, "ro.ini");
    EXPECT_FALSE(status.ok()) << r.name;
    EXPECT_NE(status.message().find("ro.ini"), std::string::npos) << r.name << ": " << status.message();
    EXPECT_EQ(dir.Read("ro.ini"), "keep") << r.name;
    EXPECT_EQ(EntryCount(dir), 2u) << r.name;
  }
}

TEST(Platform, ReplacementsLeaveAFolderInTheWayAsItIs) {
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    dir.Write("in-the-way\\kept.txt", "kept");
    const platform::Status status = r.run(dir, "in-the-way");
    EXPECT_FALSE(status.ok()) << r.name;
    EXPECT_NE(status.message().find(dir.core("in-the-way")), std::string::npos) << r.name << ": " << status.message();
    EXPECT_EQ(dir.Read("in-the-way\\kept.txt"), "kept") << r.name;
    EXPECT_EQ(EntryCount(dir), 2u) << r.name;
  }
}

TEST(Platform, ReplacementsOfANameNearTheLimitSucceedAgainAndAgain) {
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    // 250 bytes where a name may have 255; where the whole path may have 259 characters
    // (the ANSI calls), as long as it fits.
    const bool posix = platform::ToNativePath("\\") == "/";
    const size_t length = posix ? 250 : std::min<size_t>(250, 259 - dir.core("x").size());
    const std::string name = std::string(length - 4, 'n') + ".ini";
    for (int round = 0; round < 3; ++round) {
      const platform::Status status = r.run(dir, name);
      ASSERT_TRUE(status.ok()) << r.name << " round " << round << ": " << status.message();
      EXPECT_EQ(dir.Read(name), "new") << r.name;
      EXPECT_EQ(EntryCount(dir), 2u) << r.name;
    }
  }
}

TEST(Platform, WriteFileAtomicIntoAMissingFolderFails) {
  TempDir dir;
  EXPECT_FALSE(fs().WriteFileAtomic(dir.core("no\\such.ini"), "x").ok());
}

TEST(Platform, FindFilesHonoursTheMaskAndHidesDotNames) {
  TempDir dir;
  dir.Write("a.lang", "");
  dir.Write("B.LANG", "");
  dir.Write("c.txt", "");
  dir.Write(".hidden.lang", "");
  dir.MakeDir("sub.lang");

  auto both = fs().FindFiles(dir.core("*.lang"), SearchMask::FoldersAndFiles);
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(Names(both.value(), true), (std::vector<std::string>{"B.LANG", "a.lang", "sub.lang\\"}));

  auto files = fs().FindFiles(dir.core("*.lang"), SearchMask::FilesOnly);
  ASSERT_TRUE(files.ok());
  EXPECT_EQ(Names(files.value()), (std::vector<std::string>{"B.LANG", "a.lang"}));

  auto none = fs().FindFiles(dir.core("missing\\*.*"), SearchMask::FoldersAndFiles);
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none.value().empty());
}

TEST(Platform, CopyFileReplacesButCreatesNoFolder) {
  TempDir dir;
  dir.Write("src.txt", "new");
  dir.Write("dst.txt", "old");
  EXPECT_TRUE(fs().CopyFile({dir.core(""), "src.txt"}, {dir.core(""), "dst.txt"}).ok());
  EXPECT_EQ(dir.Read("dst.txt"), "new");

  auto missing_folder = fs().CopyFile({dir.core(""), "src.txt"}, {dir.core(""), "sub\\dst.txt"});
  EXPECT_FALSE(missing_folder.ok());
  EXPECT_FALSE(dir.Exists("sub"));

  auto missing_source = fs().CopyFile({dir.core(""), "nope.txt"}, {dir.core(""), "dst.txt"});
  EXPECT_FALSE(missing_source.ok());
  EXPECT_NE(missing_source.message().find("nope.txt"), std::string::npos);
  EXPECT_EQ(dir.Read("dst.txt"), "new");
}

TEST(Platform, ForceDirectoriesCreatesTheChainAndRejectsTheEmptyPath) {
  TempDir dir;
  EXPECT_TRUE(fs().ForceDirectories({dir.core("a"), "b\\c\\"}).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir.native() / "a" / "b" / "c"));
  EXPECT_TRUE(fs().ForceDirectories({dir.core("a\\b"), ""}).ok());
  EXPECT_FALSE(fs().ForceDirectories({"", ""}).ok());

  dir.Write("file", "");
  EXPECT_FALSE(fs().ForceDirectories({dir.core(""), "file\\x"}).ok());
  EXPECT_FALSE(fs().ForceDirectories({dir.core("file"), "x"}).ok());
}

TEST(Platform, MissingRegistryKeyIsAbsentNotAFailure) {
  auto r = fs().ReadClassesRootDefault("LangpackNoSuchProgId\\Shell\\Open\\Command");
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.value().has_value());
}

TEST(Platform, ProgramDirEndsWithABackslashAndUserNameIsKnown) {
  ASSERT_FALSE(platform::ProgramDir().empty());
  EXPECT_EQ(platform::ProgramDir().back(), '\\');
  auto name = fs().CurrentUserName();
  ASSERT_TRUE(name.has_value());
  EXPECT_FALSE(name->empty());
}

TEST(Wildcard, MatchesLikeTheWindowsSearch) {
  EXPECT_TRUE(platform::MatchesWildcard("*.*", "noext"));
  EXPECT_TRUE(platform::MatchesWildcard("*.lang", "Deutsch.LANG"));
  EXPECT_TRUE(platform::MatchesWildcard("*.ini", "a.b.ini"));
  EXPECT_FALSE(platform::MatchesWildcard("*.ini", "a.ini.bak"));
  EXPECT_TRUE(platform::MatchesWildcard("a?c", "abc"));
  EXPECT_FALSE(platform::MatchesWildcard("*.lang", "lang"));
}

}  // namespace
