// langpack install against hostile and odd packs and IDE folders on the real disk: list
// lines that would leave their folder or name a device, paths past 260 characters, names
// beyond ASCII, a language file name with "=", a setup.ini of 50 MB, read-only targets and
// a data folder that is a file. Each ends as the engine promises, with a message naming
// the file and the reason, and nothing is written outside the IDE folder.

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

class HostilePack : public testing::Test {
 protected:
  HostilePack() {
    dir.Write("Pack\\Data\\Deutsch.lang", "language");
    dir.Write(kDefaultSet, kSetBytes);
  }

  struct Outcome {
    int exit_code;
    std::string err;
  };
  // langpack install of the pack into the IDE folder with every item it provides.
  Outcome Install(const std::string& ide_dir = "") {
    std::istringstream in;
    std::ostringstream out, err;
    cli::Streams io{in, out, err};
    const std::string ide = ide_dir.empty() ? platform::ToNativePath(dir.core("IDE")) : ide_dir;
    try {
      const int code = cli::RunInstall({"--pack", platform::ToNativePath(dir.core("Pack")), "--ide-dir", ide}, io,
                                       platform::SystemPlatform(), "unused");
      return {code, err.str()};
    } catch (const cli::UsageError& e) {
      return {kExitUsage, e.what()};
    }
  }

  // Files below the test folder but outside the pack and the IDE folder (which are not
  // walked: their deepest paths are too long for a folder walk under Wine).
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> strays;
    for (const auto& top : fs::directory_iterator(dir.native())) {
      const std::string name = top.path().filename().string();
      if (name == "Pack" || name == "IDE") continue;
      strays.push_back(name);
      if (top.is_directory())
        for (const auto& entry : fs::recursive_directory_iterator(top.path()))
          strays.push_back(fs::relative(entry.path(), dir.native()).generic_string());
    }
    return strays;
  }

  TempDir dir;
};

TEST_F(HostilePack, ListLinesThatLeaveTheFolderOrNameADeviceAreRefused) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"..\\evil.txt", "\"..\""},         {"sub\\..\\..\\evil.txt", "\"..\""}, {"... \\evil.txt", "\"..\""},
      {"\\evil.txt", "rooted"},          {"/evil.txt", "rooted"},             {"C:evil.txt", "drive"},
      {"c:\\evil.txt", "drive"},         {"CON", "device"},                   {"nul.txt", "device"},
      {"sub\\Aux.evil.txt", "device"},   {"COM1.log", "device"},              {"lpt9", "device"},
  };
  std::string list;
  for (const auto& c : cases) list += std::string(list.empty() ? "" : "\r\n=") + c.line;
  // The same lines as files of the IDE folder and as the help file of the language folder.
  dir.Write("Pack\\setup.ini", "DataDir=Data\r\nFiles=" + list + "\r\nHelp=" + list + "\r\n");
  dir.Write("Pack\\evil.txt", "evil");
  dir.Write("Pack\\Data\\sub\\evil.txt", "evil");

  const Outcome outcome = Install();
  EXPECT_EQ(outcome.exit_code, kExitFailed);
  for (const auto& c : cases) {
    // A line from the root is a path of the system, and shows in its form.
    const std::string shown = c.line[0] == '\\' ? platform::ToNativePath(c.line) : c.line;
    EXPECT_THAT(outcome.err, HasSubstr("Refused \"" + shown + "\": ")) << c.line;
    EXPECT_THAT(outcome.err, HasSubstr(c.reason)) << c.line;
  }
  EXPECT_THAT(outcome.err, HasSubstr(std::to_string(2 * std::size(cases)) + " refused lines"));
  EXPECT_THAT(StrayFiles(), testing::IsEmpty());
  // Nothing was copied into the language folder: it holds the install record alone.
  std::vector<std::string> language_folder;
  for (const auto& entry : fs::recursive_directory_iterator(dir.native() / "IDE" / "Deutsch"))
    if (entry.is_regular_file()) language_folder.push_back(fs::relative(entry.path(), dir.native()).generic_string());
  EXPECT_EQ(language_folder, std::vector<std::string>{"IDE/Deutsch/Uninstall/Record.ini"});
  EXPECT_THAT(dir.Read(kDefaultSet), HasSubstr("Language=Deutsch.lang"));
}

// Windows APIs that take ANSI paths stop at 260 characters; a POSIX disk goes on. Either
// the file arrives whole or the failure names its path (the folder that could not be made,
// or the file).
TEST_F(HostilePack, PathsPastTwoHundredSixtyCharactersArriveOrFailByName) {
  const std::string relative = std::string(100, 'd') + "\\" + std::string(100, 'e') + "\\" + std::string(60, 'f') + ".txt";
  dir.Write("Pack\\setup.ini", "DataDir=Data\r\nHelp=" + relative + "\r\n");
  dir.Write("Pack\\Data\\" + relative, "deep");
  ASSERT_GT(dir.core("IDE\\Deutsch\\" + relative).size(), 260u);

  const Outcome outcome = Install();
  if (outcome.exit_code == kExitOk) {
    EXPECT_EQ(dir.Read("IDE\\Deutsch\\" + relative), "deep");
  } else {
    EXPECT_EQ(outcome.exit_code, kExitFailed) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(platform::ToNativePath(std::string(100, 'e') + "\\")));
  }
  EXPECT_THAT(StrayFiles(), testing::IsEmpty());
}

TEST_F(HostilePack, AnIdeFolderTooLongToJoinANameToIsRefusedBeforeAnythingIsWritten) {
  dir.Write("Pack\\setup.ini", "DataDir=Data\r\nHelp=help.chm\r\n");
  dir.Write("Pack\\Data\\help.chm", "help");
  const std::string ide = platform::ToNativePath(dir.core("IDE\\" + std::string(250, 'i')));
  const Outcome outcome = Install(ide);
  EXPECT_EQ(outcome.exit_code, kExitUsage);
  EXPECT_THAT(outcome.err, HasSubstr("too long"));
  EXPECT_THAT(StrayFiles(), testing::IsEmpty());
  EXPECT_EQ(dir.Read(kDefaultSet), kSetBytes);
}

// Names in the ANSI code page beyond ASCII ("Ärger üß.txt" in Windows-1252) pass through
// unchanged: written and read back here through the same ANSI platform layer.
TEST_F(HostilePack, NamesBeyondAsciiArriveUnchanged) {
  const std::string name = "\xC4rger \xFC\xDF.txt";
  dir.Write("Pack\\setup.ini", "DataDir=Data\r\nFiles=" + name + "\r\n");
  platform::Platform& disk = platform::SystemPlatform();
  ASSERT_TRUE(disk.WriteFileAtomic(dir.core("Pack\\Data\\" + name), "umlaut").ok());

  const Outcome outcome = Install();
  EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const auto copied = disk.ReadFile(dir.core("IDE\\" + name));
  ASSERT_TRUE(copied.ok()) << copied.message();
  EXPECT_EQ(copied.value(), "umlaut");
}

// The item grammar copies what follows the "=": without such a file the copy fails, and
// the sets are not pointed at a language file that did not arrive.
TEST_F(HostilePack, ALanguageFileNameWithAnEqualsSignThatCopiesNothingSetsNoLanguage) {
  fs::remove(fs::path(platform::ToNativePath(dir.core("Pack\\Data\\Deutsch.lang"))));
  dir.Write("Pack\\Data\\de=Deutsch.lang", "language");
  dir.Write("Pack\\setup.ini", "DataDir=Data\r\n");
  const Outcome outcome = Install();
  EXPECT_EQ(outcome.exit_code, kExitFailed);
  EXPECT_THAT(outcome.err, HasSubstr("Copy failed"));
  EXPECT_THAT(outcome.err, HasSubstr("Deutsch.lang"));
  EXPECT_EQ(dir.Read(kDefaultSet), kSetBytes);
}

TEST_F(HostilePack, ASetupIniOfFiftyMegabytesIsReadToItsEnd) {
  std::string setup = "[Setup]\r\nDataDir=Data\r\n";
  for (int i = 0; setup.size() < 50'000'000; ++i)
    setup += i % 2 ? "; a comment line that only pads the file to its size, number " + std::to_string(i) + "\r\n"
                   : "Padding" + std::to_string(i) + "=a value that no one reads\r\n";
  setup += "Files=readme.txt\r\n";  // the last line of all
  dir.Write("Pack\\setup.ini", setup);
  dir.Write("Pack\\Data\\readme.txt", "readme");

  const Outcome outcome = Install();
  EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_EQ(dir.Read("IDE\\readme.txt"), "readme");
}

TEST_F(HostilePack, ReadOnlyTargetsKeepTheirBytesAndFailByName) {
  dir.Write("Pack\\setup.ini", "DataDir=Data\r\nFiles=readme.txt\r\n");
  dir.Write("Pack\\Data\\readme.txt", "new readme");
  dir.Write("IDE\\readme.txt", "old readme");
  dir.Write("IDE\\Preferences\\Default\\Other.ini", kSetBytes);
  const auto read_only = [&](const char* relative, bool on) {
    fs::permissions(fs::path(platform::ToNativePath(dir.core(relative))), fs::perms::owner_write,
                    on ? fs::perm_options::remove : fs::perm_options::add);
  };
  read_only("IDE\\readme.txt", true);
  read_only(kDefaultSet, true);

  const Outcome outcome = Install();
  read_only("IDE\\readme.txt", false);
  read_only(kDefaultSet, false);
  EXPECT_EQ(outcome.exit_code, kExitFailed);
  const auto shown = [&](std::string_view relative) { return platform::ToNativePath(dir.core(relative)); };
  EXPECT_THAT(outcome.err, HasSubstr("Copy failed: Cannot write file \"" + shown("IDE\\readme.txt") + "\""));
  EXPECT_THAT(outcome.err, HasSubstr("Save failed: Cannot write file \"" + shown(kDefaultSet) + "\""));
  EXPECT_EQ(dir.Read("IDE\\readme.txt"), "old readme");
  EXPECT_EQ(dir.Read(kDefaultSet), kSetBytes);
  EXPECT_THAT(dir.Read("IDE\\Preferences\\Default\\Other.ini"), HasSubstr("Language=Deutsch.lang"));
}

TEST_F(HostilePack, ADataFolderThatIsAFileIsNamedAndNothingIsWritten) {
  dir.Write("Pack\\setup.ini", "DataDir=Files\r\n");
  dir.Write("Pack\\Files", "a file, not a folder");
  const Outcome outcome = Install();
  EXPECT_EQ(outcome.exit_code, kExitUsage);
  EXPECT_THAT(outcome.err, HasSubstr("Language file not found!"));
  EXPECT_THAT(outcome.err, HasSubstr(dir.core("Pack\\Files\\")));
  EXPECT_EQ(dir.Read(kDefaultSet), kSetBytes);
  EXPECT_THAT(StrayFiles(), testing::IsEmpty());
}

// --- links and junctions planted in the pack and below the IDE folder: nothing is read or
// written through one, each is named on the progress text and counted, and everything else
// is installed as usual.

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
            ? platform::ToNativePath(layout.dir.core(c.refused))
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

// The install record lives in the language folder: where that folder is a link, no record
// can be kept, and the install stops before it writes anything.
TEST(LinkLayout, ALanguageFolderThatIsALinkStopsTheInstallBeforeItWrites) {
  Layout layout;
  if (!layout.Link("Elsewhere", "IDE\\Deutsch", true)) GTEST_SKIP() << "this system makes no links";
  const auto elsewhere = Snapshot(layout.Native("Elsewhere"));
  const auto ide = Snapshot(layout.Native("IDE"));

  const auto outcome = layout.Install();

  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_THAT(outcome.err, HasSubstr("Install stopped: Cannot record the step for undo: "));
  EXPECT_THAT(outcome.err, HasSubstr("Deutsch\": a link or junction"));
  EXPECT_EQ(Snapshot(layout.Native("Elsewhere")), elsewhere);
  EXPECT_EQ(Snapshot(layout.Native("IDE")), ide);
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
  EXPECT_THAT(out.str(), HasSubstr("problem: Help: Refused \"" +
                                   platform::ToNativePath(layout.dir.core("Pack\\Data\\Deutsch.chm")) +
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

TEST(LinkLayout, TargetsThatAreLinksAreReplacedOrPassedOverNotWrittenThrough) {
  for (const char* target : {"IDE\\Deutsch.lang", "IDE\\Deutsch\\Deutsch.chm", "IDE\\sub\\extra.txt", kDefaultSet}) {
    SCOPED_TRACE(target);
    Layout layout;
    layout.dir.Write("Elsewhere\\set.ini", kSetBytes);
    const bool is_set = std::string_view(target) == kDefaultSet;
    if (!layout.Link(is_set ? "Elsewhere\\set.ini" : "Elsewhere\\secret.txt", target, false))
      GTEST_SKIP() << "this system makes no links";
    const auto elsewhere = Snapshot(layout.Native("Elsewhere"));

    const auto outcome = layout.Install();

    // A set that is a link is not taken at all: it stays, and the run says it passed it over
    // and ends as a refused line of the pack does.
    EXPECT_EQ(outcome.exit_code, is_set ? 1 : 0) << outcome.err;
    EXPECT_EQ(fs::is_symlink(layout.Native(target)), is_set);
    if (is_set) {
      EXPECT_THAT(outcome.err, HasSubstr("Preference set passed over: \"" +
                                         platform::ToNativePath(layout.dir.core(target)) + "\": a link or junction"));
    }
    EXPECT_EQ(Snapshot(layout.Native("Elsewhere")), elsewhere);
  }
}

}  // namespace
