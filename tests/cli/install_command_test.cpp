/*
 * Calls cli::RunInstall directly and judges each run by its exit code, its two text streams and
 * the files it leaves. A fixture lays out a pack, an IDE folder and preference sets afresh for
 * each test in a temporary folder on the real disk; the registry test uses an in-memory platform
 * instead. Run empties the output streams but does not reset the disk, so a second run within a
 * test meets what the first one left. A bad call surfaces as a UsageError exception, not as an
 * exit code. The log tests at the end reuse the same fixture.
 */
#include "cli/install_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/memory_platform.h"
#include "support/temp_dir.h"

namespace {

using testing_support::MemoryPlatform;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

// getline drops the line feed and yields no empty last line: "a\nb\n" gives two lines, and empty
// text gives none. The expected lists therefore need no closing empty entry.
Lines SplitOutput(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every file below a folder with its bytes and its time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(const TempDir& dir) {
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.native())) {
    const std::string relative = std::filesystem::relative(entry.path(), dir.native()).string();
    // Folders are entered too, with a fixed text in place of bytes, so a new empty folder shows as
    // a difference. The time catches a file rewritten with the bytes it already had.
    files[relative] = {entry.is_regular_file() ? dir.Read(platform::ToCorePath(relative)) : "<folder>",
                       entry.last_write_time()};
  }
  return files;
}

// The three sets start in different shapes: Default.ini has an empty Language, Mine.ini has no
// [Preferences] section, and other.ini has an empty section and lies outside the IDE folder. The
// pack provides help, templates and preferences but no manual, which the usage tests rely on.
class InstallCommand : public testing::Test {
 protected:
  InstallCommand() {
    dir.Write("Pack\\setup.ini", "DataDir=Data\r\nHelp=help.chm\r\nTemplates=Templates\r\nPreferences=de.ini\r\n");
    dir.Write("Pack\\Data\\Deutsch.lang", "lang");
    dir.Write("Pack\\Data\\help.chm", "chm");
    dir.Write("Pack\\Data\\Templates\\Queries\\all.sql", "select");
    // The line that begins with "=" continues Hint, so its value is two lines of text.
    dir.Write("Pack\\Data\\de.ini", "[Preferences]\r\nDateFormat=dd.mm.yyyy\r\nHint=Zeile 1\r\n=Zeile 2\r\n");
    dir.Write("IDE\\Preferences\\Default\\Default.ini", "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=\r\n");
    dir.Write("IDE\\Preferences\\" + user + "\\Mine.ini", "[General]\r\nName=Mine\r\n");
    dir.Write("Elsewhere\\other.ini", "[Preferences]\r\n");
  }

  int Run(Lines args, platform::Platform& fs = platform::SystemPlatform()) {
    out.str("");
    err.str("");
    cli::Streams io{in, out, err};
    // The last argument is the folder taken as the pack when --pack is not given, as the registry
    // test does. Calls through this method name their pack.
    return cli::RunInstall(args, io, fs, "unused");
  }
  // Runs with the pack and the IDE folder of the fixture and the given further arguments.
  int RunHere(Lines more) {
    Lines args{"--pack", Native("Pack"), "--ide-dir", Native("IDE")};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  std::string UsageErrorOf(Lines args, platform::Platform& fs = platform::SystemPlatform()) {
    try {
      Run(args, fs);
    } catch (const cli::UsageError& e) {
      return e.what();
    }
    // ADD_FAILURE does not end the test; the empty string returned then fails the caller's own
    // check of the message as well.
    ADD_FAILURE() << "no usage error";
    return "";
  }
  // A path as the user types it, and as langpack shows it.
  std::string Native(std::string_view relative) const { return platform::ToNativePath(dir.core(relative)); }

  // Member initialisers run before the constructor body, which needs this name for the path of
  // Mine.ini. The set must lie in the current user's folder to be found by its name or by "all".
  const std::string user = platform::SystemPlatform().CurrentUserName().value_or("nobody");
  TempDir dir;
  std::istringstream in;
  std::ostringstream out, err;
};

TEST_F(InstallCommand, InstallsTheProvidedItemsIntoTheDefaultSets) {
  ASSERT_EQ(RunHere({}), kExitOk);
  const std::string ide = Native("IDE");
  // The whole list is compared, so an extra line would fail the test. Writing the preferences adds
  // no line here.
  EXPECT_EQ(SplitOutput(out.str()),
            (Lines{Native("IDE\\Deutsch.lang"), Native("IDE\\Deutsch\\help.chm"), Native("IDE\\Templates\\")}));
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(dir.Read("IDE\\Deutsch\\Templates\\Queries\\all.sql"), "select");
  // Each setting ends up above the ones set before it: Language is set first, DateFormat goes
  // above it, and Hint with its continuation line goes on top.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"),
            "[General]\r\nName=Default\r\n[Preferences]\r\nHint=Zeile 1\r\n=Zeile 2\r\nDateFormat=dd.mm.yyyy\r\n"
            "Language=Deutsch.lang\r\n");
  EXPECT_EQ(dir.Read("IDE\\Preferences\\" + user + "\\Mine.ini"), "[General]\r\nName=Mine\r\n");
}

TEST_F(InstallCommand, ChoosesItemsAndSetsByName) {
  // --sets takes set names and file paths in one list, and the space after the comma is not part
  // of the next entry. As --items leaves out the preferences, the chosen sets gain Language alone,
  // without DateFormat or Hint.
  ASSERT_EQ(RunHere({"--items", "help", "--sets", "Mine, " + Native("Elsewhere\\other.ini")}), kExitOk);
  EXPECT_EQ(SplitOutput(out.str()), (Lines{Native("IDE\\Deutsch.lang"), Native("IDE\\Deutsch\\help.chm")}));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"),
            "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=\r\n");
  // A set without a [Preferences] section gets one at its end, set off by a blank line before and
  // after.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\" + user + "\\Mine.ini"),
            "[General]\r\nName=Mine\r\n\r\n[Preferences]\r\nLanguage=Deutsch.lang\r\n\r\n");
  EXPECT_EQ(dir.Read("Elsewhere\\other.ini"), "[Preferences]\r\nLanguage=Deutsch.lang\r\n");
}

TEST_F(InstallCommand, NoneMeansOnlyTheLanguageFile) {
  ASSERT_EQ(RunHere({"--items", "none", "--sets", "none"}), kExitOk);
  EXPECT_EQ(SplitOutput(out.str()), (Lines{Native("IDE\\Deutsch.lang")}));
  // The language folder holds the install record alone.
  EXPECT_TRUE(dir.Exists("IDE\\Deutsch\\Uninstall\\Record.ini"));
  // The walk counts folders as well: the Uninstall folder and Record.ini make two.
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir.native() / "IDE" / "Deutsch"), {}), 2);
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"),
            "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=\r\n");
}

TEST_F(InstallCommand, AFailedCopyExitsOneAndTellsTheErrorStream) {
  std::filesystem::remove(dir.native() / "Pack" / "Data" / "help.chm");
  EXPECT_EQ(RunHere({"--sets", "none"}), kExitFailed);
  const Lines errors = SplitOutput(err.str());
  // One line for the copy and one for the summary. The run goes on past the failed copy, so the
  // templates still get their progress line below.
  ASSERT_EQ(errors.size(), 2u) << err.str();
  EXPECT_TRUE(errors[0].starts_with("Copy failed: ")) << errors[0];
  EXPECT_NE(errors[0].find(Native("Pack\\Data\\help.chm")), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "Install finished with errors: 1 failed copy, 0 failed saves.");
  const Lines lines = SplitOutput(out.str());
  EXPECT_EQ(lines.size(), 5u);  // three progress lines and the two failure lines
}

// The refusal of an older pack reaches the terminal with the folder as langpack shows paths,
// and a dry run refuses as the install would.
TEST_F(InstallCommand, AnOlderPackOverANewerOneExits1638NamingBothVersionsUnlessForced) {
  // The text without a version is kept, so that each pack below is this base plus exactly one
  // Version line.
  const std::string setup_ini = dir.Read("Pack\\setup.ini");
  dir.Write("Pack\\setup.ini", setup_ini + "Version=2.1\r\n");
  ASSERT_EQ(RunHere({"--sets", "none"}), kExitOk) << err.str();
  dir.Write("Pack\\setup.ini", setup_ini + "Version=2.0.9\r\n");
  // Taken after the pack was changed to 2.0.9, so that any difference later can only come from a
  // refused run.
  const auto before = Snapshot(dir);
  for (const Lines& more : {Lines{"--sets", "none"}, Lines{"--dry-run", "--sets", "none"}}) {
    // The number of arguments tells the runs apart: 2 is the plain install, 3 the dry run.
    SCOPED_TRACE(more.size());
    EXPECT_EQ(RunHere(more), kExitNewerInstalled);
    EXPECT_EQ(err.str(), "langpack install: version 2.1 of the pack is installed in \"" + Native("IDE") +
                             "\", newer than this pack's 2.0.9; install it anyway with --force.\n");
    EXPECT_EQ(Snapshot(dir), before);
  }
  // This run comes last because it installs 2.0.9, after which the refusals above would no longer
  // apply.
  EXPECT_EQ(RunHere({"--sets", "none", "--force"}), kExitOk) << err.str();
}

TEST_F(InstallCommand, ADryRunShowsEverythingAndTouchesNothing) {
  const auto before = Snapshot(dir);
  ASSERT_EQ(RunHere({"--dry-run", "--sets", "all"}), kExitOk);
  EXPECT_EQ(Snapshot(dir), before);

  const std::string set = Native("IDE\\Preferences\\Default\\Default.ini");
  const std::string mine = Native("IDE\\Preferences\\" + user + "\\Mine.ini");
  // The order is part of the check: Language is set right after the language file, each key goes
  // through all sets before the next key, and the saves come at the end, one for each set. An
  // empty Language in Default.ini and a missing one in Mine.ini both show as "". The line break in
  // Hint shows as \n, which keeps the change on one line.
  EXPECT_EQ(SplitOutput(out.str()),
            (Lines{Native("IDE\\Deutsch.lang"),
                   "Would set " + set + " [Preferences] Language: \"\" -> \"Deutsch.lang\"",
                   "Would set " + mine + " [Preferences] Language: \"\" -> \"Deutsch.lang\"",
                   Native("IDE\\Deutsch\\help.chm"),
                   Native("IDE\\Templates\\"),
                   "Would set " + set + " [Preferences] DateFormat: \"\" -> \"dd.mm.yyyy\"",
                   "Would set " + mine + " [Preferences] DateFormat: \"\" -> \"dd.mm.yyyy\"",
                   "Would set " + set + " [Preferences] Hint: \"\" -> \"Zeile 1\\nZeile 2\"",
                   "Would set " + mine + " [Preferences] Hint: \"\" -> \"Zeile 1\\nZeile 2\"",
                   "Would save " + set,
                   "Would save " + mine}));
}

TEST_F(InstallCommand, ADryRunCountsACopyWhoseSourceCannotBeRead) {
  // A dry run still has to read its sources: the missing help file makes it fail as the install
  // would, yet not even the language folder is made.
  std::filesystem::remove(dir.native() / "Pack" / "Data" / "help.chm");
  EXPECT_EQ(RunHere({"--dry-run"}), kExitFailed);
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch"));
}

TEST_F(InstallCommand, BadUsageOrAnUnreadablePackIsAUsageError) {
  // "manual" is a known item that this pack lacks, while "movies" is no item at all, so the two
  // messages differ. Likewise an empty --ide-dir and one without a value are separate cases.
  const std::string pack = Native("Pack"), ide = Native("IDE");
  struct Case {
    Lines args;
    const char* message;  // a fragment of it
  } cases[] = {
      {{"--pack", Native("Nowhere"), "--ide-dir", ide}, "setup.ini"},
      {{"--pack", pack, "--ide-dir", ide, "--items", "manual"}, "the pack provides no manual"},
      {{"--pack", pack, "--ide-dir", ide, "--items", "help,movies"}, "unknown item 'movies'"},
      {{"--pack", pack, "--ide-dir", ""}, "--ide-dir"},
      {{"--pack", pack, "--ide-dir", ide, "--sets", "Nobody"}, "no preference set is named 'Nobody'"},
      {{"--pack", pack, "--ide-dir", ide, "--quiet"}, "unknown argument '--quiet'"},
      {{"--pack", pack, "--ide-dir"}, "--ide-dir needs a value"},
  };
  for (const Case& c : cases) {
    const std::string message = UsageErrorOf(c.args);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  // One check after the loop is enough, since a write by any of the cases would still be there.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"),
            "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=\r\n");
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch.lang"));

  // This comes last because it breaks the pack that the cases above need whole.
  std::filesystem::remove(dir.native() / "Pack" / "Data" / "Deutsch.lang");
  EXPECT_NE(UsageErrorOf({"--pack", pack, "--ide-dir", ide}).find("Language file not found!"), std::string::npos);
}

TEST(InstallCommandRegistry, TakesTheRegisteredIdeFolderAndNeedsOne) {
  MemoryPlatform fs;
  // An empty setup.ini names no data folder and no items, so the language file is looked for
  // beside it and is the only thing installed.
  fs.AddFile("C:\\Pack\\setup.ini", "");
  fs.AddFile("C:\\Pack\\Deutsch.lang", "lang");
  std::istringstream in;
  std::ostringstream out, err;
  cli::Streams io{in, out, err};
  EXPECT_THROW(cli::RunInstall({"--pack", "C:\\Pack"}, io, fs, "unused"), cli::UsageError);

  // The IDE folder is derived from the program in this command line: the quoted path gives
  // C:\Morvane, and the "%1" argument plays no part.
  fs.SetRegistryDefault("Morvane\\Shell\\Open\\Command", "\"C:\\Morvane\\Morvane.exe\" \"%1\"");
  fs.AddFile("C:\\Morvane\\Morvane.exe", "");
  EXPECT_EQ(cli::RunInstall({}, io, fs, "C:\\Pack\\"), kExitOk);
  // The stream was not emptied after the refused call, so the exact match also shows that the
  // refusal printed nothing here.
  EXPECT_EQ(out.str(), platform::ToNativePath("C:\\Morvane\\Deutsch.lang") + "\n");
  EXPECT_TRUE(fs.HasFile("C:\\Morvane\\Deutsch.lang"));
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the log tests a suite name of their own.
class InstallLogFile : public InstallCommand {};

TEST_F(InstallLogFile, HoldsTheSettingsEveryLineAndChangeAndTheOutcome) {
  dir.Write("run.log", "a run of yesterday\r\n");  // the file named is this run's own
  ASSERT_EQ(RunHere({"--items", "help,preferences", "--log", Native("run.log")}), kExitOk) << err.str();
  const std::string log = dir.Read("run.log");
  EXPECT_TRUE(log.starts_with("langpack ")) << log;
  // The log holds paths in the core form with backslashes, not in the system's form that the
  // output streams show, hence dir.core instead of Native.
  const std::string set = dir.core("IDE\\Preferences\\Default\\Default.ini");
  // Each fragment may stand anywhere in the log, so their order is not checked. For the start and
  // end times only the labels are compared, as the times change with each run.
  for (const std::string& expected :
       {std::string("langpack "), std::string("Started: "), "Pack folder: " + dir.core("Pack") + "\\",
        "IDE folder: " + dir.core("IDE"), std::string("Items: help, preferences"), "Preference sets: " + set,
        dir.core("IDE\\Deutsch\\help.chm") + "\r\n",
        "Preference: " + set + " [Preferences] Language: \"\" -> \"Deutsch.lang\"",
        "Preference: " + set + " [Preferences] Hint: \"\" -> \"Zeile 1\\nZeile 2\"", std::string("Outcome: installed"),
        std::string("Exit code: 0\r\n"), std::string("Ended: ")})
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\nin:\n" << log;
}

TEST_F(InstallLogFile, ARunThatCannotStartStillLeavesItsLog) {
  // The run ends in an exception, so the exit code in the log is written by RunInstall before the
  // exception leaves it.
  EXPECT_FALSE(UsageErrorOf({"--pack", Native("Pack"), "--ide-dir", Native("IDE"), "--items", "manual", "--log",
                             Native("run.log")})
                   .empty());
  const std::string log = dir.Read("run.log");
  EXPECT_NE(log.find("Not installed: the pack provides no manual"), std::string::npos) << log;
  EXPECT_NE(log.find("Exit code: 2"), std::string::npos) << log;
}

// A second name of another file is not written through; the install goes on all the same.
TEST_F(InstallLogFile, ALogThatCannotBeOpenedIsToldAndTheRunGoesOn) {
  dir.Write("other.txt", "kept");
  // Both names now share one file, so anything written through run.log would show in other.txt.
  std::filesystem::create_hard_link(dir.native() / "other.txt", dir.native() / "run.log");
  EXPECT_EQ(RunHere({"--log", Native("run.log")}), kExitOk);
  EXPECT_NE(err.str().find("langpack install: the log was not written: Cannot open file"), std::string::npos)
      << err.str();
  EXPECT_EQ(dir.Read("other.txt"), "kept");
  EXPECT_TRUE(dir.Exists("IDE\\Deutsch\\help.chm"));
}

TEST_F(InstallLogFile, FailuresAreMarked) {
  std::filesystem::remove(dir.native() / "Pack" / "Data" / "help.chm");
  EXPECT_EQ(RunHere({"--log", Native("run.log")}), kExitFailed);
  const std::string log = dir.Read("run.log");
  EXPECT_NE(log.find("FAILED: Copy failed: "), std::string::npos) << log;
  EXPECT_NE(log.find("Exit code: 1"), std::string::npos) << log;
}

}  // namespace
