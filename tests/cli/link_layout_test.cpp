// langpack install against links and junctions planted in the pack and below the IDE
// folder, on the real disk: nothing is read or written through one, each is named on the
// progress text and counted, and everything else is installed as usual.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "cli/check_command.h"
#include "cli/install_command.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::TempDir;

constexpr char kDefaultSet[] = "IDE\\Preferences\\Default\\Default.ini";
constexpr char kSetBytes[] = "[General]\r\nName=Default\r\n";

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry below a folder, files with their bytes and links with what they name.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = fs::relative(it->path(), folder).generic_string();
    if (it->is_symlink())
      entries[name] = "-> " + fs::read_symlink(it->path()).generic_string();
    else if (it->is_regular_file())
      entries[name] = ReadBytes(it->path());
    else
      entries[name + "/"] = "";
  }
  return entries;
}

// A pack with a help file, two template folders and an extra file in a sub-folder, an IDE
// folder with one default set, and a folder elsewhere that links may name.
struct Layout {
  Layout() {
    dir.Write("Pack\\setup.ini",
              "DataDir=Data\r\nHelp=Deutsch.chm\r\nTemplates=Templates\r\nFiles=sub\\extra.txt\r\n");
    dir.Write("Pack\\Data\\Deutsch.lang", "language");
    dir.Write("Pack\\Data\\Deutsch.chm", "help");
    dir.Write("Pack\\Data\\sub\\extra.txt", "extra");
    dir.Write("Pack\\Data\\Templates\\Group1\\a.sql", "a");
    dir.Write("Pack\\Data\\Templates\\Group1\\b.sql", "b");
    dir.Write("Pack\\Data\\Templates\\Group2\\c.sql", "c");
    dir.Write(kDefaultSet, kSetBytes);
    dir.MakeDir("IDE\\sub");
    dir.Write("Elsewhere\\secret.txt", "secret");
  }

  fs::path Native(std::string_view relative) const { return dir.native() / platform::ToNativePath(relative); }

  // Puts a link at `link` (below the test folder, replacing what is there) naming
  // `target`: a path below the test folder, or ".." as it stands. False where the system
  // will not make links.
  bool Link(std::string_view target, std::string_view link, bool folder) const {
    const fs::path at = Native(link);
    const fs::path names = target == ".." ? fs::path("..") : Native(target);
    std::error_code error;
    fs::remove_all(at, error);
    fs::create_directories(at.parent_path(), error);
    if (folder)
      fs::create_directory_symlink(names, at, error);
    else
      fs::create_symlink(names, at, error);
    if (error) std::cerr << "cannot make the link " << at << ": " << error.message() << "\n";
    return !error;
  }

  struct Outcome {
    int exit_code;
    std::string err;
  };
  Outcome Install(std::string_view ide = "IDE") const {
    std::istringstream in;
    std::ostringstream out, err;
    cli::Streams io{in, out, err};
    const int code = cli::RunInstall({"--pack", Native("Pack").string(), "--ide-dir", Native(ide).string(),
                                      "--items", "all"},
                                     io, platform::SystemPlatform(), "unused");
    return {code, err.str()};
  }

  TempDir dir;
};

TEST(LinkLayout, LinksOnTheWayAreRefusedNamedAndCountedAndNothingOutsideChanges) {
  struct Case {
    const char* link;    // below the test folder
    const char* target;  // what it names
    bool folder;
    const char* refused;  // as the refusal line names it: below the test folder, or in the pack's own terms
    const char* still_installed;
  };
  const Case cases[] = {
      {"IDE\\Deutsch", "Elsewhere", true, "IDE\\Deutsch", "IDE\\sub\\extra.txt"},
      {"IDE\\Deutsch\\Templates", "Elsewhere", true, "IDE\\Deutsch\\Templates", "IDE\\Deutsch\\Deutsch.chm"},
      {"IDE\\Deutsch\\Templates\\Group1", "Elsewhere", true, "IDE\\Deutsch\\Templates\\Group1",
       "IDE\\Deutsch\\Templates\\Group2\\c.sql"},
      {"IDE\\sub", "Elsewhere", true, "IDE\\sub", "IDE\\Deutsch\\Deutsch.chm"},
      {"Pack\\Data\\Templates\\Group1\\evil.sql", "Elsewhere\\secret.txt", false, "Templates\\Group1\\evil.sql",
       "IDE\\Deutsch\\Templates\\Group1\\a.sql"},
      {"Pack\\Data\\Templates\\Group2\\loop", "..", true, "Templates\\Group2\\loop",
       "IDE\\Deutsch\\Templates\\Group2\\c.sql"},
      {"Pack\\Data\\Templates\\Group2", "Elsewhere", true, "Templates\\Group2",
       "IDE\\Deutsch\\Templates\\Group1\\b.sql"},
      {"Pack\\Data\\Deutsch.chm", "Elsewhere\\secret.txt", false, "Pack\\Data\\Deutsch.chm",
       "IDE\\Deutsch\\Templates\\Group1\\a.sql"},
      {"Pack\\Data\\sub", "Elsewhere", true, "Pack\\Data\\sub", "IDE\\Deutsch\\Deutsch.chm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    Layout layout;
    if (!layout.Link(c.target, c.link, c.folder)) GTEST_SKIP() << "this system makes no links";
    const auto elsewhere = Snapshot(layout.Native("Elsewhere"));
    const auto pack = Snapshot(layout.Native("Pack"));

    const auto outcome = layout.Install();

    EXPECT_EQ(outcome.exit_code, 1);
    const std::string refused =
        std::string_view(c.refused).starts_with("IDE") || std::string_view(c.refused).starts_with("Pack")
            ? layout.dir.core(c.refused)
            : c.refused;
    EXPECT_THAT(outcome.err, HasSubstr("Refused \"" + refused + "\": a link or junction"));
    EXPECT_THAT(outcome.err, HasSubstr("1 refused line,"));
    EXPECT_EQ(Snapshot(layout.Native("Elsewhere")), elsewhere);
    EXPECT_EQ(Snapshot(layout.Native("Pack")), pack);
    for (const auto& [name, bytes] : Snapshot(layout.Native("IDE"))) EXPECT_NE(bytes, "secret") << name;
    EXPECT_TRUE(layout.dir.Exists(c.still_installed));
    EXPECT_THAT(layout.dir.Read(kDefaultSet), HasSubstr("Language=Deutsch.lang"));
  }
}

TEST(LinkLayout, CheckReportsEveryLinkInThePackAsAProblem) {
  Layout layout;
  if (!layout.Link("..", "Pack\\Data\\Templates\\Group2\\loop", true) ||
      !layout.Link("Elsewhere\\secret.txt", "Pack\\Data\\Deutsch.chm", false))
    GTEST_SKIP() << "this system makes no links";
  std::istringstream in;
  std::ostringstream out, err;
  cli::Streams io{in, out, err};
  EXPECT_EQ(cli::RunCheck({"--pack", layout.Native("Pack").string()}, io, platform::SystemPlatform(), "unused"), 1);
  EXPECT_THAT(out.str(), HasSubstr("problem: Templates: Refused \"Templates\\Group2\\loop\": a link or junction"));
  EXPECT_THAT(out.str(), HasSubstr("problem: Help: Refused \"" + layout.dir.core("Pack\\Data\\Deutsch.chm") +
                                   "\": a link or junction"));
}

TEST(LinkLayout, TheIdeFolderItselfMayBeALink) {
  Layout layout;
  if (!layout.Link("IDE", "IdeLink", true)) GTEST_SKIP() << "this system makes no links";
  const auto outcome = layout.Install("IdeLink");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(layout.dir.Read("IDE\\Deutsch\\Templates\\Group2\\c.sql"), "c");
  EXPECT_EQ(layout.dir.Read("IDE\\Deutsch.lang"), "language");
}

TEST(LinkLayout, TargetsThatAreLinksAreReplacedNotWrittenThrough) {
  for (const char* target : {"IDE\\Deutsch.lang", "IDE\\Deutsch\\Deutsch.chm", "IDE\\sub\\extra.txt", kDefaultSet}) {
    SCOPED_TRACE(target);
    Layout layout;
    layout.dir.Write("Elsewhere\\set.ini", kSetBytes);
    const bool is_set = std::string_view(target) == kDefaultSet;
    if (!layout.Link(is_set ? "Elsewhere\\set.ini" : "Elsewhere\\secret.txt", target, false))
      GTEST_SKIP() << "this system makes no links";
    const auto elsewhere = Snapshot(layout.Native("Elsewhere"));

    const auto outcome = layout.Install();

    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_FALSE(fs::is_symlink(layout.Native(target)));
    EXPECT_EQ(Snapshot(layout.Native("Elsewhere")), elsewhere);
  }
}

}  // namespace
