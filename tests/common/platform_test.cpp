/*
 * Runs the system's platform backend on real files in temporary folders, and checks both what a
 * call reports and what it leaves on disk. Paths reach the backend in the backslash form that
 * TempDir::core gives, while the checks on permissions and entry counts use native paths. Saves
 * and copies share one table of replacements, so a rule about replacing a file is tested on them
 * alike. The link tests plant a link to a folder of their own, take a snapshot of that folder,
 * make the call and compare, so the snapshot has to come before the call. Where the backends may
 * differ, a test asks whether the native separator is a slash and expects accordingly.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "common/wildcard.h"
#include "platform/temp_name.h"
#include "support/temp_dir.h"

namespace {

using platform::SearchMask;
using testing_support::TempDir;

platform::Platform& fs() { return platform::SystemPlatform(); }

// Sorted, because a folder listing comes in no promised order. The sort goes by bytes, so capitals
// stand before small letters: "B.LANG" comes before "a.lang" in the expected lists. With with_kind
// a folder's name gets a backslash at its end, which tells it from a file of the same name.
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
  // The message has to be more than 20 characters longer than the path, so a bare path or a path
  // with a short prefix does not pass. The test asks for no wording, since the reason may be the
  // system's own text.
  EXPECT_GT(r.message().size(), dir.core("missing.ini").size() + 20) << "no reason given: " << r.message();
}

TEST(Platform, WriteFileAtomicReplacesWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  dir.Write("set.ini", "old");
  // The length is given because the bytes hold a zero: a, CR, LF, b, NUL, c make six. Built from
  // the literal alone, the string would end after four, and a save that stops at a zero byte would
  // go unnoticed.
  const std::string bytes("a\r\nb\0c", 6);
  ASSERT_TRUE(fs().WriteFileAtomic(dir.core("set.ini"), bytes).ok());
  EXPECT_EQ(dir.Read("set.ini"), bytes);
  // The target is the one entry the folder may hold; a temporary file left beside it would make
  // two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.native()), {}), 1);

  auto read = fs().ReadFile(dir.core("set.ini"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), bytes);
}

// The two ways the platform replaces a file: a save of bytes, and a copy of "src.txt";
// the target is named relative to the folder.
struct Replacement {
  // Printed with a failed check, since the tests run the whole table in one loop and the line
  // number alone would not tell which row failed.
  const char* name;
  // A plain function pointer, so the rows must be lambdas that capture nothing; what they need
  // comes in as dir and target.
  core::Status (*run)(const TempDir& dir, const std::string& target);
};

// Whatever the row, a successful run leaves "new" in the target. The copy gets it from src.txt, so
// a test must write that file before it runs the table, and must count it among the entries when
// the target lies in the same folder. The folder part of a target such as "out\\new.txt" has to
// exist already.
const Replacement kReplacements[] = {
    {"save", [](const TempDir& dir, const std::string& target) { return fs().WriteFileAtomic(dir.core(target), "new"); }},
    {"save below", [](const TempDir& dir, const std::string& target) {
       // The path comes in two parts, the root and what lies below it, unlike the joined path of
       // the row above.
       return fs().SaveFileBelow({dir.core(""), target}, "new");
     }},
    {"copy", [](const TempDir& dir, const std::string& target) {
       return fs().CopyFile({dir.core(""), "src.txt"}, {dir.core(""), target});
     }},
};

// Counts direct children only, so a folder counts as one whatever it holds. The folder's name is
// joined to a native path: write "IDE/out" with a slash, as a backslash would be part of the name
// on POSIX. A missing folder throws.
size_t EntryCount(const TempDir& dir, const char* folder = "") {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.native() / folder), {}));
}

// Takes a native name with slashes, as EntryCount does, and follows a link to what it names.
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
    // The first run had no target to replace. This one does, and the content was set to "old" in
    // between, so a run that did nothing would be seen.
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
    // Owner-only access differs from what a new file commonly gets on POSIX, so a replacement that
    // merely kept its own new file's permissions would show. The value is read back into before
    // instead of being compared with the bits set here, because Windows does not store them one by
    // one.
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
    // On POSIX a rename over a file needs write permission on the folder, not on the file, so the
    // rename alone would replace a read-only target. The refusal expected below therefore has to
    // come from a look at the target itself.
    std::filesystem::permissions(dir.native() / "ro.ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const core::Status status = r.run(dir, "ro.ini");
    EXPECT_FALSE(status.ok()) << r.name;
    EXPECT_NE(status.message().find("ro.ini"), std::string::npos) << r.name << ": " << status.message();
    EXPECT_EQ(dir.Read("ro.ini"), "keep") << r.name;
    // src.txt and ro.ini: the refused run may not leave its new file behind either.
    EXPECT_EQ(EntryCount(dir), 2u) << r.name;
  }
}

TEST(Platform, ReplacementsLeaveAFolderInTheWayAsItIs) {
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    // The folder holds a file, so the test also sees whether its content survives, not merely
    // whether a folder of that name is still there.
    dir.Write("in-the-way\\kept.txt", "kept");
    const core::Status status = r.run(dir, "in-the-way");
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
    // core("x") is the root, its separator and one character. If that is 41 long, the name may
    // have 259 - 41 = 218 characters, and the full path comes to 40 + 218 = 258, which still fits.
    // On POSIX the folder's length does not count, and 250 leaves five bytes up to the limit of a
    // name: a temporary name made by adding a longer ending to the target's would fail.
    const size_t length = posix ? 250 : std::min<size_t>(250, 259 - dir.core("x").size());
    const std::string name = std::string(length - 4, 'n') + ".ini";
    // The first round creates the file and the next two replace it, so both paths meet the long
    // name. The count of two, src.txt and the target, shows that no round leaves a temporary file
    // for the next.
    for (int round = 0; round < 3; ++round) {
      const core::Status status = r.run(dir, name);
      ASSERT_TRUE(status.ok()) << r.name << " round " << round << ": " << status.message();
      EXPECT_EQ(dir.Read(name), "new") << r.name;
      EXPECT_EQ(EntryCount(dir), 2u) << r.name;
    }
  }
}

TEST(Platform, WriteFileAtomicIntoAMissingFolderFails) {
  TempDir dir;
  // A save makes no parent folder; the caller has to create it first, for instance with
  // ForceDirectories.
  EXPECT_FALSE(fs().WriteFileAtomic(dir.core("no\\such.ini"), "x").ok());
}

TEST(Platform, FindFilesHonoursTheMaskAndHidesDotNames) {
  TempDir dir;
  dir.Write("a.lang", "");
  dir.Write("B.LANG", "");
  dir.Write("c.txt", "");
  dir.Write(".hidden.lang", "");
  dir.MakeDir("sub.lang");

  // The mask takes "B.LANG" as well as "a.lang", so case does not count, and it applies to folder
  // names too. ".hidden.lang" fits the mask but is left out because of its leading dot, on every
  // system the test runs on.
  auto both = fs().FindFiles(dir.core("*.lang"), SearchMask::FoldersAndFiles);
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(Names(both.value(), true), (std::vector<std::string>{"B.LANG", "a.lang", "sub.lang\\"}));

  auto files = fs().FindFiles(dir.core("*.lang"), SearchMask::FilesOnly);
  ASSERT_TRUE(files.ok());
  EXPECT_EQ(Names(files.value()), (std::vector<std::string>{"B.LANG", "a.lang"}));

  // A folder that does not exist gives success with an empty list, so a caller can go through the
  // result without first asking whether the folder is there.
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

  // The missing "sub" has to fail the copy and stay missing. Making folders is left to
  // ForceDirectories, which checks the way for links itself.
  auto missing_folder = fs().CopyFile({dir.core(""), "src.txt"}, {dir.core(""), "sub\\dst.txt"});
  EXPECT_FALSE(missing_folder.ok());
  EXPECT_FALSE(dir.Exists("sub"));

  // A missing source is reported by its own name, and the target keeps the "new" of the first
  // copy: the source has to be read before the target is touched.
  auto missing_source = fs().CopyFile({dir.core(""), "nope.txt"}, {dir.core(""), "dst.txt"});
  EXPECT_FALSE(missing_source.ok());
  EXPECT_NE(missing_source.message().find("nope.txt"), std::string::npos);
  EXPECT_EQ(dir.Read("dst.txt"), "new");
}

TEST(Platform, ForceDirectoriesCreatesTheChainAndRejectsTheEmptyPath) {
  TempDir dir;
  // Neither the root "a" nor the folders below it exist, so the root is created along with the
  // rest, and the backslash at the end adds no further level.
  EXPECT_TRUE(fs().ForceDirectories({dir.core("a"), "b\\c\\"}).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir.native() / "a" / "b" / "c"));
  // An empty rest means the root itself, which exists here and so succeeds; with the root empty
  // too there is nothing to create, and the call fails.
  EXPECT_TRUE(fs().ForceDirectories({dir.core("a\\b"), ""}).ok());
  EXPECT_FALSE(fs().ForceDirectories({"", ""}).ok());

  dir.Write("file", "");
  // A plain file stands where a folder is needed, here in the part below the root and in the next
  // line as the root. Both must fail instead of taking the existing name for a folder.
  EXPECT_FALSE(fs().ForceDirectories({dir.core(""), "file\\x"}).ok());
  EXPECT_FALSE(fs().ForceDirectories({dir.core("file"), "x"}).ok());
}

std::filesystem::path Native(const TempDir& dir, std::string_view relative) {
  return platform::ToNativePath(dir.core(relative));
}

// Puts a link at `link` naming `target`, both below the test folder; false where the
// system makes no links for a test (Wine makes none, nor does the C++ library on Windows).
bool MakeLink(const TempDir& dir, std::string_view target, std::string_view link, bool folder) {
  // The overloads with an error code do not throw, so a system or account that may not make links
  // gives false, and the caller can skip.
  std::error_code error;
  // Windows keeps links to folders and links to files apart, and one of the wrong kind does not
  // work there. POSIX makes the same link either way.
  if (folder)
    std::filesystem::create_directory_symlink(Native(dir, target), Native(dir, link), error);
  else
    std::filesystem::create_symlink(Native(dir, target), Native(dir, link), error);
  return !error;
}

// Every entry below a folder, with the bytes of the files.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Folders stand with an empty string, so a folder added or removed changes the map as a file
  // does. The walk does not follow links to folders, which is the iterator's default, so what a
  // link leads to is not counted as part of this folder.
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    entries[e.path().string()] = e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "";
  }
  return entries;
}

// A pack with one file, an IDE folder, and a folder elsewhere that links name.
struct LinkLayout {
  // "Elsewhere" lies beside the pack and the IDE folder, not inside either. Whatever changes in it
  // can have got there only through a link.
  LinkLayout() {
    dir.Write("Pack\\real.txt", "new");
    dir.MakeDir("IDE");
    dir.Write("Elsewhere\\secret.txt", "secret");
  }
  // The split between root and rest decides how a link is treated. The root is the folder that was
  // chosen, and may be a link; a link on the way through rest is refused. A case that put a link's
  // name into root would test something else.
  platform::PathBelow Below(std::string_view root, std::string rest) const { return {dir.core(root), std::move(rest)}; }
  TempDir dir;
};

TEST(Platform, ALinkOnTheWayIsRefusedNamedAndNothingElsewhereChanges) {
  struct Case {
    const char* what;
    const char* link;  // below the test folder, naming Elsewhere or the secret in it
    bool folder;
    // Reads are reduced to their status, so reading, copying, saving and making folders can be
    // checked by the same lines.
    core::Status (*run)(const LinkLayout& l);
    // A link on the source side of a copy gives kLinkInPack, one on the target side or below the
    // IDE folder kLinkOnTheWay. The text is compared whole, so the link's path is not in it and
    // comes through status.link().
    const char* message;
  };
  const Case cases[] = {
      {"copy from a pack folder that is a link", "Pack\\Data", true,
       [](const LinkLayout& l) { return fs().CopyFile(l.Below("Pack", "Data\\secret.txt"), l.Below("IDE", "x.txt")); },
       platform::kLinkInPack},
      {"copy of a pack file that is a link", "Pack\\a.txt", false,
       [](const LinkLayout& l) { return fs().CopyFile(l.Below("Pack", "a.txt"), l.Below("IDE", "x.txt")); },
       platform::kLinkInPack},
      {"copy into an IDE folder that is a link", "IDE\\Deutsch", true,
       [](const LinkLayout& l) { return fs().CopyFile(l.Below("Pack", "real.txt"), l.Below("IDE", "Deutsch\\x.txt")); },
       platform::kLinkOnTheWay},
      {"folders made through a link", "IDE\\Deutsch", true,
       [](const LinkLayout& l) { return fs().ForceDirectories(l.Below("IDE", "Deutsch\\sub")); },
       platform::kLinkOnTheWay},
      {"a look below a link", "IDE\\Deutsch", true,
       [](const LinkLayout& l) { return fs().CheckNoLinks(l.Below("IDE", "Deutsch\\x.txt")); },
       platform::kLinkOnTheWay},
      {"a read below a folder that is a link", "IDE\\Preferences", true,
       [](const LinkLayout& l) { return fs().ReadFileBelow(l.Below("IDE", "Preferences\\secret.txt")).status(); },
       platform::kLinkOnTheWay},
      {"a read of a set that is a link", "IDE\\Personal.ini", false,
       [](const LinkLayout& l) { return fs().ReadFileBelow(l.Below("IDE", "Personal.ini")).status(); },
       platform::kLinkOnTheWay},
      {"a save below a folder that is a link", "IDE\\Preferences", true,
       [](const LinkLayout& l) { return fs().SaveFileBelow(l.Below("IDE", "Preferences\\secret.txt"), "mine"); },
       platform::kLinkOnTheWay},
      {"a save over a set that is a link", "IDE\\Personal.ini", false,
       [](const LinkLayout& l) { return fs().SaveFileBelow(l.Below("IDE", "Personal.ini"), "mine"); },
       platform::kLinkOnTheWay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkLayout layout;
    // A fresh layout for each case, so a link planted for one is not in the way of another. The
    // skip leaves the whole test, not just this case: a system that cannot make one link is taken
    // to make none.
    if (!MakeLink(layout.dir, c.folder ? "Elsewhere" : "Elsewhere\\secret.txt", c.link, c.folder))
      GTEST_SKIP() << "this system makes no links";
    const auto elsewhere = Snapshot(Native(layout.dir, "Elsewhere"));

    const core::Status status = c.run(layout);

    ASSERT_TRUE(status.link_refused()) << status.message();
    // What is reported is the link, not the file asked for: the copy to "IDE\\Deutsch\\x.txt" has
    // to name "IDE\\Deutsch", the entry a user would have to remove.
    EXPECT_EQ(status.link(), layout.dir.core(c.link));
    EXPECT_EQ(status.message(), c.message);
    EXPECT_EQ(Snapshot(Native(layout.dir, "Elsewhere")), elsewhere);
    EXPECT_FALSE(layout.dir.Exists("IDE\\x.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(Native(layout.dir, c.link)));  // not replaced either
  }
}

TEST(Platform, AChosenFolderThatIsALinkIsUsedAndATargetThatIsALinkIsDeliveredThenReplaced) {
  LinkLayout layout;
  // The two links play different parts. "IdeLink" is used as a root and is followed;
  // "IDE\\linked.txt" stands at the very name a copy writes, and the copy replaces the link
  // itself. SaveFileBelow differs from CopyFile here: it refuses a link at its target, as the
  // cases above show.
  if (!MakeLink(layout.dir, "IDE", "IdeLink", true) ||
      !MakeLink(layout.dir, "Elsewhere\\secret.txt", "IDE\\linked.txt", false))
    GTEST_SKIP() << "this system makes no links";
  const auto elsewhere = Snapshot(Native(layout.dir, "Elsewhere"));

  // The search lists the link among the files and marks it, so a caller can tell it from a plain
  // file before the copy replaces it.
  auto found = fs().FindFiles(layout.dir.core("IDE\\linked.txt"), SearchMask::FilesOnly);
  ASSERT_TRUE(found.ok());
  ASSERT_EQ(found.value().size(), 1u);
  EXPECT_TRUE(found.value()[0].is_link);

  EXPECT_TRUE(fs().ForceDirectories(layout.Below("IdeLink", "a\\b")).ok());
  EXPECT_TRUE(fs().CopyFile(layout.Below("Pack", "real.txt"), layout.Below("IdeLink", "a\\b\\x.txt")).ok());
  // Read by way of the real folder, which shows that the copy through "IdeLink" arrived there and
  // did not turn the link into a folder of its own.
  EXPECT_EQ(layout.dir.Read("IDE\\a\\b\\x.txt"), "new");
  EXPECT_TRUE(fs().CopyFile(layout.Below("Pack", "real.txt"), layout.Below("IDE", "linked.txt")).ok());
  EXPECT_FALSE(std::filesystem::is_symlink(Native(layout.dir, "IDE\\linked.txt")));
  EXPECT_EQ(layout.dir.Read("IDE\\linked.txt"), "new");
  EXPECT_EQ(Snapshot(Native(layout.dir, "Elsewhere")), elsewhere);
}

TEST(Platform, CopiesBetweenTwoFoldersTellTheBytesFirstAndWriteNothingTheTellingRefuses) {
  LinkLayout layout;
  layout.dir.Write("Pack\\Data\\a.txt", "A");
  layout.dir.Write("Pack\\Data\\b.txt", "B");
  layout.dir.Write("IDE\\out\\b.txt", "old");
  const auto copier = fs().CopiesBetween(layout.Below("Pack", "Data\\"), layout.Below("IDE", "out\\"));
  std::vector<std::pair<std::string, bool>> told;
  // bytes is the content about to be written, and target_exists() tells whether something would be
  // replaced. Both are noted during the call, and the bytes go into a string of the test's own, so
  // the list does not depend on how long the copier keeps them.
  const platform::BeforeWrite tell = [&told](const platform::CopyToWrite& copy) {
    told.emplace_back(copy.bytes, copy.target_exists());
    return core::Status::Ok();
  };

  ASSERT_TRUE(copier->CopyAs("a.txt", "a.txt", tell).ok());
  EXPECT_EQ(layout.dir.Read("IDE\\out\\a.txt"), "A");
  // The callback's failure comes back as the result of the copy, unchanged. "refused B" also
  // proves that the source had been read by then, while the target still holds "old".
  const core::Status refused = copier->CopyAs("b.txt", "b.txt", [](const platform::CopyToWrite& copy) {
    return core::Status::Fail("refused " + std::string(copy.bytes));
  });
  EXPECT_EQ(refused.message(), "refused B");
  EXPECT_EQ(layout.dir.Read("IDE\\out\\b.txt"), "old");
  // With no source there are no bytes to tell, so tell is not called; the list compared below has
  // no entry for this copy.
  const core::Status missing = copier->CopyAs("missing.txt", "missing.txt", tell);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find(layout.dir.core("Pack\\Data\\missing.txt")), std::string::npos) << missing.message();
  ASSERT_TRUE(copier->CopyAs("b.txt", "b.txt", tell).ok());
  EXPECT_EQ(layout.dir.Read("IDE\\out\\b.txt"), "B");
  // a.txt had no target, hence false; b.txt met "old", hence true. The refused copy of b.txt went
  // to the other callback, and the missing one was not told, so two entries remain.
  EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{"A", false}, {"B", true}}));
  EXPECT_EQ(EntryCount(layout.dir, "IDE/out"), 2u);  // no temporary file left by the refusal
}

// Copies made together: each is told, ready comes before the first of them is written, each
// is done in order, and a step refused stops what it stands for alone. The POSIX backend
// tells them all first.
TEST(Platform, CopiesMadeTogetherAreToldThenWrittenAndARefusedStepWritesNothingOfItsOwn) {
  LinkLayout layout;
  for (const char* name : {"a", "b", "c"}) layout.dir.Write(std::string("Pack\\Data\\") + name + ".txt", name);
  layout.dir.Write("IDE\\out\\c.txt", "old");
  const auto copier = fs().CopiesBetween(layout.Below("Pack", "Data\\"), layout.Below("IDE", "out\\"));
  std::vector<std::string> seen;
  bool ready_fails = false;
  // The callbacks stand in the order in which one copy meets them: told, ready, writing, done.
  // They hold references to seen and ready_fails, so the same steps serve the second run below
  // with ready failing.
  const platform::CopySteps steps{
      [&](const platform::FolderCopy& copy, const platform::CopyToWrite& bytes) {
        seen.push_back("told " + std::string(copy.target_name) + (bytes.target_exists() ? " over " : " ") +
                       std::string(bytes.bytes));
        return core::Status::Ok();
      },
      [&] {
        seen.push_back("ready");
        return ready_fails ? core::Status::Fail("not ready") : core::Status::Ok();
      },
      [&](const platform::FolderCopy& copy) {
        seen.push_back("writing " + std::string(copy.target_name));
        // Refused after the telling and after ready, at the last step before the write. It must
        // stop b.txt alone; c.txt comes later in the list and is still written.
        return copy.target_name == "b.txt" ? core::Status::Fail("refused b") : core::Status::Ok();
      },
      [&](const platform::FolderCopy& copy) {
        seen.push_back("done " + std::string(copy.target_name) + (copy.outcome.ok() ? "" : " failed"));
      },
  };
  std::vector<platform::FolderCopy> copies{
      {"a.txt", "a.txt"}, {"missing.txt", "missing.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}};

  // There is no overall result: how each copy went is put into its own entry, which is why copies
  // is not const and the checks below read it by index.
  copier->CopyEach(copies, steps);

  EXPECT_TRUE(copies[0].outcome.ok()) << copies[0].outcome.message();
  EXPECT_NE(copies[1].outcome.message().find(layout.dir.core("Pack\\Data\\missing.txt")), std::string::npos)
      << copies[1].outcome.message();
  EXPECT_EQ(copies[2].outcome.message(), "refused b");
  EXPECT_TRUE(copies[3].outcome.ok()) << copies[3].outcome.message();
  EXPECT_EQ(layout.dir.Read("IDE\\out\\a.txt"), "a");
  EXPECT_FALSE(layout.dir.Exists("IDE\\out\\b.txt"));
  EXPECT_EQ(layout.dir.Read("IDE\\out\\c.txt"), "c");
  EXPECT_EQ(EntryCount(layout.dir, "IDE/out"), 2u);
  // missing.txt has no bytes, so it is neither told nor written, yet it is still reported as done,
  // in its place between a.txt and b.txt. The one ready stands after the last telling and before
  // the first write.
  const std::vector<std::string> together{
      "told a.txt a",  "told b.txt b",         "told c.txt over c", "ready",         "writing a.txt",
      "done a.txt",    "done missing.txt failed", "writing b.txt",   "done b.txt failed", "writing c.txt",
      "done c.txt"};
  // Here a copy goes through its steps before the next is looked at, so ready comes three times,
  // once for each source that could be read. A caller's ready must therefore bear being called
  // more than once in a run.
  const std::vector<std::string> in_turn{
      "told a.txt a", "ready", "writing a.txt", "done a.txt", "done missing.txt failed",
      "told b.txt b", "ready", "writing b.txt", "done b.txt failed",
      "told c.txt over c", "ready", "writing c.txt", "done c.txt"};
  if (platform::ToNativePath("\\") == "/")
    EXPECT_EQ(seen, together);
  else
    EXPECT_EQ(seen, in_turn);

  // A ready refused writes none of the copies it was asked for.
  ready_fails = true;
  // The source now differs from what the first run wrote. Were the copy made in spite of the
  // refusal, the target would read "newer" instead of "a".
  layout.dir.Write("Pack\\Data\\a.txt", "newer");
  std::vector<platform::FolderCopy> again{{"a.txt", "a.txt"}, {"c.txt", "c.txt"}};
  copier->CopyEach(again, steps);
  EXPECT_EQ(again[0].outcome.message(), "not ready");
  EXPECT_EQ(again[1].outcome.message(), "not ready");
  EXPECT_EQ(layout.dir.Read("IDE\\out\\a.txt"), "a");
  EXPECT_EQ(EntryCount(layout.dir, "IDE/out"), 2u);
}

TEST(Platform, CopiesBetweenTwoFoldersWriteIntoTheFolderTheyCheckedWhateverIsSwappedInLater) {
  LinkLayout layout;
  layout.dir.Write("IDE\\out\\kept.txt", "kept");
  const auto copier = fs().CopiesBetween(layout.Below("Pack", ""), layout.Below("IDE", "out\\"));
  // This copy comes before the swap, so the copier has by then checked the real folder. The rest
  // of the test asks whether later copies still go to that folder or look its path up again.
  ASSERT_TRUE(copier->CopyAs("real.txt", "real.txt", {}).ok());
  // A folder held for the copies cannot be moved on Windows; where it can, the link put in
  // its place carries no copy elsewhere.
  std::error_code moved;
  std::filesystem::rename(Native(layout.dir, "IDE\\out"), Native(layout.dir, "IDE\\moved"), moved);
  if (moved) {
    ASSERT_TRUE(copier->CopyAs("real.txt", "real.txt", {}).ok());
    EXPECT_EQ(layout.dir.Read("IDE\\out\\real.txt"), "new");
    return;
  }
  if (!MakeLink(layout.dir, "Elsewhere", "IDE\\out", true)) GTEST_SKIP() << "this system makes no links";
  const auto elsewhere = Snapshot(Native(layout.dir, "Elsewhere"));
  // Without new bytes the check below would prove nothing, as the moved folder already holds "new"
  // from the first copy. "newer" in "IDE\\moved" shows that the copier follows the folder itself
  // and not its old path.
  layout.dir.Write("Pack\\real.txt", "newer");
  ASSERT_TRUE(copier->CopyAs("real.txt", "real.txt", {}).ok());
  EXPECT_EQ(layout.dir.Read("IDE\\moved\\real.txt"), "newer");
  EXPECT_EQ(Snapshot(Native(layout.dir, "Elsewhere")), elsewhere);
}

TEST(Platform, CopiersAliveAtOnceUnderTwoRootsWriteEachBelowItsOwnAndLetTheFoldersGoWhenDone) {
  TempDir dir;
  // Both packs use the same names below their roots and differ in content. Anything remembered by
  // the relative path alone, without the root, would put an A where a B belongs.
  dir.Write("PackA\\Data\\x.txt", "A");
  dir.Write("PackB\\Data\\x.txt", "B");
  const platform::PathBelow one_out{dir.core("IDE1"), "out\\"}, two_out{dir.core("IDE2"), "out\\"};
  ASSERT_TRUE(fs().ForceDirectories(one_out).ok());
  ASSERT_TRUE(fs().ForceDirectories(two_out).ok());
  auto one = fs().CopiesBetween({dir.core("PackA"), "Data\\"}, one_out);
  ASSERT_TRUE(one->CopyAs("x.txt", "x.txt", {}).ok());
  // The same names below other roots, while the first copier holds its folders.
  auto two = fs().CopiesBetween({dir.core("PackB"), "Data\\"}, two_out);
  ASSERT_TRUE(two->CopyAs("x.txt", "x.txt", {}).ok());
  // Made below the first root after the second copier has worked, and while both still hold
  // folders. The checks below look for "sub" under both roots, so a folder made under the wrong
  // one is noticed.
  ASSERT_TRUE(fs().ForceDirectories({dir.core("IDE1"), "out\\sub\\"}).ok());
  ASSERT_TRUE(one->CopyAs("x.txt", "y.txt", {}).ok());
  EXPECT_EQ(dir.Read("IDE1\\out\\x.txt"), "A");
  EXPECT_EQ(dir.Read("IDE1\\out\\y.txt"), "A");
  EXPECT_EQ(dir.Read("IDE2\\out\\x.txt"), "B");
  EXPECT_TRUE(dir.Exists("IDE1\\out\\sub"));
  EXPECT_FALSE(dir.Exists("IDE2\\out\\sub"));

  // Once no copier is left, nothing holds the folders: they can go, and be made again.
  one.reset();
  // Both copiers have to go before the folder is removed: Windows does not let a folder go
  // completely while a handle to it is open.
  two.reset();
  ASSERT_TRUE(fs().DeleteFile({dir.core("IDE2"), "out\\x.txt"}).ok());
  ASSERT_TRUE(fs().RemoveFolder({dir.core("IDE2"), "out"}).ok());
  ASSERT_TRUE(fs().ForceDirectories(two_out).ok());
  // The copier is a temporary that lives to the end of this statement, long enough for the one
  // copy.
  ASSERT_TRUE(fs().CopiesBetween({dir.core("PackB"), "Data\\"}, two_out)->CopyAs("x.txt", "x.txt", {}).ok());
  EXPECT_EQ(dir.Read("IDE2\\out\\x.txt"), "B");
}

// What an undo does with a kept file: it replaces as a copy does, and where the platform
// can, it is the kept file itself that goes in place, never one that has another name too.
TEST(Platform, AMoveBetweenTwoFoldersReplacesAsACopyAndTakesTheFileItselfWhereItCan) {
  namespace stdfs = std::filesystem;
  TempDir dir;
  dir.Write("Kept\\1.bak", "one");
  dir.Write("Kept\\2.bak", "two");
  dir.Write("Kept\\3.bak", "three");
  dir.Write("IDE\\own.txt", "installed");
  stdfs::permissions(dir.native() / "IDE/own.txt", stdfs::perms::owner_read | stdfs::perms::owner_write);
  const stdfs::perms own = Permissions(dir, "IDE/own.txt");
  dir.Write("IDE\\ro.txt", "keep");
  stdfs::permissions(dir.native() / "IDE/ro.txt", stdfs::perms::owner_write, stdfs::perm_options::remove);
  const auto mover = fs().CopiesBetween({dir.core("Kept"), ""}, {dir.core("IDE"), ""});

  ASSERT_TRUE(mover->MoveAs("1.bak", "own.txt").ok());
  EXPECT_EQ(dir.Read("IDE\\own.txt"), "one");
  EXPECT_EQ(Permissions(dir, "IDE/own.txt"), own);
  ASSERT_TRUE(mover->MoveAs("2.bak", "new.txt").ok());
  EXPECT_EQ(dir.Read("IDE\\new.txt"), "two");
  EXPECT_NE(Permissions(dir, "IDE/new.txt") & stdfs::perms::owner_write, stdfs::perms::none);
  // The target is read-only, so the move is refused as a copy would be. The kept file must still
  // be there afterwards, or the refusal would lose the only content an undo could put back.
  const core::Status refused = mover->MoveAs("3.bak", "ro.txt");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find(dir.core("IDE\\ro.txt")), std::string::npos) << refused.message();
  EXPECT_EQ(dir.Read("IDE\\ro.txt"), "keep");
  EXPECT_EQ(dir.Read("Kept\\3.bak"), "three");
  EXPECT_EQ(EntryCount(dir, "IDE"), 3u);  // nothing left beside the targets

  if (platform::ToNativePath("\\") != "/") return;  // elsewhere a move may copy
  EXPECT_FALSE(dir.Exists("Kept\\1.bak"));
  EXPECT_FALSE(dir.Exists("Kept\\2.bak"));
  std::error_code linked;
  // "Kept\\3.bak" now shares its content with "other.txt". Renaming it into place would leave the
  // installed file tied to that other name.
  stdfs::create_hard_link(dir.native() / "Kept/3.bak", dir.native() / "other.txt", linked);
  if (linked) GTEST_SKIP() << "this system makes no hard links";
  ASSERT_TRUE(mover->MoveAs("3.bak", "linked.txt").ok());
  // One name means that a new file was made from the bytes. The write below tests the same from
  // the other side: were the two still one file, "other.txt" would read "changed".
  EXPECT_EQ(stdfs::hard_link_count(dir.native() / "IDE/linked.txt"), 1u);
  dir.Write("IDE\\linked.txt", "changed");
  EXPECT_EQ(dir.Read("other.txt"), "three");
}

TEST(Platform, AHeldFolderReadsAndDeletesInTheFolderItCheckedAndRefusesALinkAtTheFile) {
  LinkLayout layout;
  layout.dir.Write("IDE\\out\\a.txt", "A");
  layout.dir.Write("IDE\\out\\b.txt", "B");
  const auto folder = fs().HoldFolder(layout.Below("IDE", "out\\"));
  EXPECT_EQ(folder->ReadFile("a.txt").value(), "A");
  const auto missing = folder->ReadFile("missing.txt");
  // A missing file has a status of its own, so a caller can tell "not there" from a file that
  // could not be read.
  EXPECT_TRUE(missing.status().not_found()) << missing.message();
  EXPECT_NE(missing.message().find(layout.dir.core("IDE\\out\\missing.txt")), std::string::npos) << missing.message();
  ASSERT_TRUE(folder->DeleteFile("a.txt").ok());
  EXPECT_FALSE(layout.dir.Exists("IDE\\out\\a.txt"));
  EXPECT_FALSE(folder->DeleteFile("a.txt").ok());
  // Where links cannot be made, just this part is left out, and the test goes on with the swap of
  // the folder.
  if (MakeLink(layout.dir, "Elsewhere\\secret.txt", "IDE\\out\\link.txt", false)) {
    const auto refused = folder->ReadFile("link.txt");
    EXPECT_TRUE(refused.status().link_refused()) << refused.message();
  }
  // Held, the folder cannot be moved on Windows; where it can, a link put in its place
  // leads no read or delete elsewhere.
  std::error_code moved;
  std::filesystem::rename(Native(layout.dir, "IDE\\out"), Native(layout.dir, "IDE\\moved"), moved);
  if (moved || !MakeLink(layout.dir, "Elsewhere", "IDE\\out", true)) return;
  // The same name now exists in the held folder and behind the link, with different content, so
  // the read tells which was reached, and so does the delete after it.
  layout.dir.Write("Elsewhere\\b.txt", "elsewhere");
  EXPECT_EQ(folder->ReadFile("b.txt").value(), "B");
  ASSERT_TRUE(folder->DeleteFile("b.txt").ok());
  EXPECT_FALSE(layout.dir.Exists("IDE\\moved\\b.txt"));
  EXPECT_EQ(layout.dir.Read("Elsewhere\\b.txt"), "elsewhere");
}

// A write killed between making its new file and putting it over the target leaves it under
// the target's temporary name; the next write of the target takes it away. A link planted
// there goes itself, and nothing is written through it.
TEST(Platform, ReplacementsTakeAwayWhatAKilledWriteOfTheTargetLeftBesideIt) {
  for (const Replacement& r : kReplacements) {
    TempDir dir;
    dir.Write("src.txt", "new");
    dir.Write("out\\set.ini", "old");
    // The temporary name follows from the target's name alone, which is what lets a later write
    // find the remains of an earlier one. With a random name they would pile up unseen.
    dir.Write("out\\" + platform::TempNameFor("set.ini"), "left by a killed write");
    ASSERT_TRUE(r.run(dir, "out\\set.ini").ok()) << r.name;
    EXPECT_EQ(dir.Read("out\\set.ini"), "new") << r.name;
    EXPECT_EQ(EntryCount(dir, "out"), 1u) << r.name;

    dir.Write("Elsewhere\\secret.txt", "secret");
    // Continues instead of skipping, so that the other rows still get their first half where no
    // links can be made.
    if (!MakeLink(dir, "Elsewhere\\secret.txt", "out\\" + platform::TempNameFor("set.ini"), false)) continue;
    ASSERT_TRUE(r.run(dir, "out\\set.ini").ok()) << r.name;
    EXPECT_EQ(dir.Read("out\\set.ini"), "new") << r.name;
    EXPECT_EQ(EntryCount(dir, "out"), 1u) << r.name;
    EXPECT_EQ(dir.Read("Elsewhere\\secret.txt"), "secret") << r.name;
  }
}

TEST(Platform, CheckNoLinksPassesWhatIsMissingOrPlain) {
  LinkLayout layout;
  layout.dir.Write("IDE\\real\\file.txt", "");
  // Missing parts and even a path below a plain file pass, since the question is only whether a
  // link stands on the way. Passing does not mean the path can be written: ForceDirectories fails
  // on such a file.
  for (const char* rest : {"real\\file.txt", "real\\missing\\x.txt", "missing\\x.txt", "real\\file.txt\\x.txt"}) {
    const core::Status status = fs().CheckNoLinks(layout.Below("IDE", rest));
    EXPECT_TRUE(status.ok()) << rest << ": " << status.message();
  }
}

TEST(Platform, ACopyOfAReadOnlyPackFileIsWritable) {
  namespace stdfs = std::filesystem;
  LinkLayout layout;
  // Were the missing write permission carried over, the installed copy would be a read-only
  // target, and the next install would be refused when it came to replace it.
  stdfs::permissions(Native(layout.dir, "Pack\\real.txt"), stdfs::perms::owner_write, stdfs::perm_options::remove);
  ASSERT_TRUE(fs().CopyFile(layout.Below("Pack", "real.txt"), layout.Below("IDE", "x.txt")).ok());
  EXPECT_NE(stdfs::status(Native(layout.dir, "IDE\\x.txt")).permissions() & stdfs::perms::owner_write,
            stdfs::perms::none);
  EXPECT_EQ(layout.dir.Read("IDE\\x.txt"), "new");
}

// A private file copied, such as one the install keeps as a backup copy, stays private.
TEST(Platform, ACopyLetsNoOneReadWhomItsSourceKeptOut) {
  namespace stdfs = std::filesystem;
  if (platform::ToNativePath("\\") != "/") GTEST_SKIP() << "permission bits are POSIX's";
  // The rows fit one rule: take the source's bits without the execute bits, then add writing for
  // the owner. 0755 becomes 0644, and 0400 becomes 0600. Nobody gains the right to read, and the
  // file stays replaceable. The rows grant others no write access, so the usual umask of 022 does
  // not change the results.
  const struct {
    stdfs::perms source, copy;
  } cases[] = {
      {stdfs::perms(0600), stdfs::perms(0600)},
      {stdfs::perms(0640), stdfs::perms(0640)},
      {stdfs::perms(0755), stdfs::perms(0644)},
      {stdfs::perms(0400), stdfs::perms(0600)},  // still writable: a later install replaces it
  };
  for (const auto& c : cases) {
    LinkLayout layout;
    stdfs::permissions(Native(layout.dir, "Pack\\real.txt"), c.source);
    ASSERT_TRUE(fs().CopyFile(layout.Below("Pack", "real.txt"), layout.Below("IDE", "x.txt")).ok());
    EXPECT_EQ(stdfs::status(Native(layout.dir, "IDE\\x.txt")).permissions(), c.copy)
        << std::oct << static_cast<int>(c.source);
  }
}

TEST(Platform, MissingRegistryKeyIsAbsentNotAFailure) {
  // The result has two levels: ok says the question could be answered, the optional says whether
  // there was a value. A caller has to look at both before using it.
  auto r = fs().ReadClassesRootDefault("LangpackNoSuchProgId\\Shell\\Open\\Command");
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.value().has_value());
}

TEST(Platform, ProgramDirEndsWithABackslashAndUserNameIsKnown) {
  // An assertion that ends the test, because back() on an empty string is undefined. The closing
  // backslash lets a file name be added to the folder as it stands.
  ASSERT_FALSE(platform::ProgramDir().empty());
  EXPECT_EQ(platform::ProgramDir().back(), '\\');
  auto name = fs().CurrentUserName();
  ASSERT_TRUE(name.has_value());
  EXPECT_FALSE(name->empty());
}

// A test runs in a session of its own user (under Wine, the one session); a system without
// sessions names the process's user.
TEST(Platform, TheDeskUserIsTheSessionsOrTheProcesssOwnUser) {
  const platform::DeskUser user = fs().FindDeskUser();
  EXPECT_TRUE(user.origin == platform::UserOrigin::Session || user.origin == platform::UserOrigin::Process)
      << static_cast<int>(user.origin);
  // Where the current user's name is unknown, the desk user's has to be empty as well, not some
  // placeholder.
  EXPECT_EQ(user.name, fs().CurrentUserName().value_or(""));
}

TEST(Wildcard, MatchesLikeTheWindowsSearch) {
  // "*.*" stands for any name, even one without a dot, though read strictly it would ask for one.
  // The last case shows that this is special to "*.*": "*.lang" does need the dot.
  EXPECT_TRUE(paths::MatchesWildcard("*.*", "noext"));
  EXPECT_TRUE(paths::MatchesWildcard("*.lang", "Deutsch.LANG"));
  // The star has to reach past the first dot. A match that settled on it would compare ".ini" with
  // ".b.ini" and give up.
  EXPECT_TRUE(paths::MatchesWildcard("*.ini", "a.b.ini"));
  EXPECT_FALSE(paths::MatchesWildcard("*.ini", "a.ini.bak"));
  EXPECT_TRUE(paths::MatchesWildcard("a?c", "abc"));
  EXPECT_FALSE(paths::MatchesWildcard("*.lang", "lang"));
}

}  // namespace

namespace {

using platform::PathBelow;
using testing_support::TempDir;

// Named differently from fs() above because the unnamed namespaces of one source file are the same
// namespace, and a second fs() would be a redefinition.
platform::Platform& system_fs() { return platform::SystemPlatform(); }

TEST(PlatformRemoval, AppendCreatesThenAddsAtTheEnd) {
  TempDir dir;
  ASSERT_TRUE(system_fs().AppendToFile(dir.core("journal.ini"), "[A]\r\n").ok());
  ASSERT_TRUE(system_fs().AppendToFile(dir.core("journal.ini"), "k=v\r\n").ok());
  EXPECT_EQ(dir.Read("journal.ini"), "[A]\r\nk=v\r\n");
  // The file is created when missing, its folder is not.
  EXPECT_FALSE(system_fs().AppendToFile(dir.core("missing\\journal.ini"), "x").ok());
}

TEST(PlatformRemoval, AnAppenderAddsEachTimeAndNamesTheFileItCannotOpen) {
  TempDir dir;
  const auto record = system_fs().AppenderOf(dir.core("journal.ini"));
  ASSERT_TRUE(record->Append("[A]\r\n").ok());
  // Another file is written between the two additions, which must not disturb the appender: its
  // next bytes still go to the end of its own file.
  ASSERT_TRUE(system_fs().AppendToFile(dir.core("other.ini"), "x").ok());
  ASSERT_TRUE(record->Append("k=v\r\n").ok());
  EXPECT_EQ(dir.Read("journal.ini"), "[A]\r\nk=v\r\n");
  // Others may read what the run has written so far.
  EXPECT_EQ(system_fs().ReadFile(dir.core("journal.ini")).value(), "[A]\r\nk=v\r\n");
  // Making the appender gives an object even for a path that cannot be opened; the failure comes
  // out at Append. A caller has to check that status, as the object itself tells nothing.
  const core::Status missing = system_fs().AppenderOf(dir.core("missing\\journal.ini"))->Append("x");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find(dir.core("missing\\journal.ini")), std::string::npos) << missing.message();
}

TEST(PlatformRemoval, DeleteFileTakesFilesOnly) {
  TempDir dir;
  dir.Write("sub\\gone.txt", "x");
  dir.MakeDir("sub\\folder");
  EXPECT_TRUE(system_fs().DeleteFile(PathBelow{dir.core(), "sub\\gone.txt"}).ok());
  EXPECT_FALSE(dir.Exists("sub\\gone.txt"));
  // Deleting what is already gone is a failure, not a quiet success; the next line shows that an
  // empty folder is refused as well.
  EXPECT_FALSE(system_fs().DeleteFile(PathBelow{dir.core(), "sub\\gone.txt"}).ok());
  EXPECT_FALSE(system_fs().DeleteFile(PathBelow{dir.core(), "sub\\folder"}).ok());
  EXPECT_TRUE(dir.Exists("sub\\folder"));
}

TEST(PlatformRemoval, RemoveFolderTakesEmptyFoldersOnly) {
  TempDir dir;
  dir.Write("full\\kept.txt", "x");
  dir.MakeDir("empty");
  dir.Write("file", "x");
  EXPECT_TRUE(system_fs().RemoveFolder(PathBelow{dir.core(), "empty"}).ok());
  EXPECT_FALSE(dir.Exists("empty"));
  // A folder with content is refused whole: nothing inside is deleted first, so the file in it is
  // still there.
  const core::Status full = system_fs().RemoveFolder(PathBelow{dir.core(), "full"});
  EXPECT_FALSE(full.ok());
  EXPECT_NE(full.message().find(dir.core("full")), std::string::npos) << full.message();
  EXPECT_TRUE(dir.Exists("full\\kept.txt"));
  EXPECT_FALSE(system_fs().RemoveFolder(PathBelow{dir.core(), "file"}).ok());
  EXPECT_TRUE(dir.Exists("file"));
}

TEST(PlatformRemoval, NothingGoesThroughALinkOnTheWay) {
  TempDir dir;
  dir.Write("elsewhere\\kept.txt", "x");
  dir.MakeDir("elsewhere\\empty");
  std::error_code error;
  std::filesystem::create_directory_symlink(dir.native() / "elsewhere", dir.native() / "link", error);
  if (error) GTEST_SKIP() << "this system makes no links: " << error.message();
  // The file exists behind the link and could be deleted through it, so the refusal is due to the
  // link and not to a missing file.
  EXPECT_TRUE(system_fs().DeleteFile(PathBelow{dir.core(), "link\\kept.txt"}).link_refused());
  EXPECT_TRUE(system_fs().RemoveFolder(PathBelow{dir.core(), "link\\empty"}).link_refused());
  // Here the link is the last part of the path, not on the way. It must not be taken for a folder
  // either; the test asks for a failure without saying of which kind.
  EXPECT_FALSE(system_fs().RemoveFolder(PathBelow{dir.core(), "link"}).ok());
  EXPECT_TRUE(dir.Exists("elsewhere\\kept.txt"));
  EXPECT_TRUE(dir.Exists("elsewhere\\empty"));
}

}  // namespace
