/*
 * Checks that uninstalling a language pack puts an IDE folder back as it was, on real files in a
 * temporary folder. The fixture plants the folder and a pack, and a real install then produces the
 * record under Deutsch\Uninstall that the undo works from, so Install has to come before any
 * Uninstall meant to succeed. Snapshots of the whole folder taken before and after show whether
 * anything was lost or left behind. Console text is compared in the system's path form, and log
 * text in the core's.
 */
#include "cli/uninstall_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cli/install_command.h"
#include "common/text.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

constexpr char kDefaultSet[] = "IDE\\Preferences\\Default\\Default.ini";

// Keeps the output of the latest Uninstall in out and err, where the tests read it. The planted
// readme.txt shares its name with a file of the pack, so an install overwrites it and the undo has
// to bring the old bytes back.
class UninstallCommand : public testing::Test {
 protected:
  UninstallCommand() {
    AddPack("Pack", "Deutsch");
    dir.Write("IDE\\Morvane.exe", "the IDE");
    dir.Write("IDE\\readme.txt", "the IDE's own readme");
    dir.Write(kDefaultSet, "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=English.lang\r\nDateFormat=\r\n");
  }

  // The language name goes into the bytes of the .lang, readme and help files, so the files of two
  // packs can be told apart. Every pack brings the same readme.txt, which makes a second install
  // overwrite the first one's copy.
  void AddPack(const std::string& folder, const std::string& language) {
    dir.Write(folder + "\\setup.ini", "DataDir=Data\r\nFiles=readme.txt\r\nHelp=help.chm\r\nPreferences=p.ini\r\n");
    dir.Write(folder + "\\Data\\" + language + ".lang", language);
    dir.Write(folder + "\\Data\\readme.txt", language + " readme");
    dir.Write(folder + "\\Data\\help.chm", language + " help");
    dir.Write(folder + "\\Data\\p.ini", "[Preferences]\r\nDateFormat=dd.mm.yyyy\r\nHint=Zeile 1\r\n=Zeile 2\r\n");
  }

  void Install(const std::string& pack = "Pack", Lines more = {}) {
    std::istringstream in;
    // These local streams hide the members of the same name, so an install's output does not mix
    // with what a test later reads from out and err.
    std::ostringstream out, err;
    cli::Streams io{in, out, err};
    Lines args{"--pack", Native(pack), "--ide-dir", Native("IDE")};
    args.insert(args.end(), more.begin(), more.end());
    // A failed ASSERT leaves only this function, and the calling test runs on.
    ASSERT_EQ(cli::RunInstall(args, io, platform::SystemPlatform(), ""), kExitOk) << err.str();
  }

  int Uninstall(Lines more = {}) {
    Lines args{"--ide-dir", Native("IDE")};
    // Extra arguments follow the default --ide-dir, so a test can pass that option a second time,
    // as the one with an empty folder name does.
    args.insert(args.end(), more.begin(), more.end());
    out.str("");
    err.str("");
    cli::Streams io{in, out, err};
    return cli::RunUninstall(args, io, platform::SystemPlatform());
  }

  // Expects Uninstall to throw and returns the message. A normal return, whatever its exit code,
  // is recorded as a failure, and the empty string then lets the test continue.
  std::string UsageErrorOf(Lines args) {
    try {
      Uninstall(args);
    } catch (const cli::UsageError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no usage error";
    return "";
  }

  // Every folder and file below the IDE folder, with the files' bytes.
  std::map<std::string, std::string> IdeTree() const {
    std::map<std::string, std::string> tree;
    const std::filesystem::path ide = dir.native() / "IDE";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ide)) {
      const std::string relative = std::filesystem::relative(entry.path(), ide).generic_string();
      // Folders get an entry too, so an empty one left behind by the undo makes two snapshots
      // differ.
      tree[relative] = entry.is_regular_file() ? dir.Read("IDE\\" + platform::ToCorePath(relative)) : "<folder>";
    }
    return tree;
  }

  std::string Native(std::string_view relative) const { return platform::ToNativePath(dir.core(relative)); }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out, err;
};

TEST_F(UninstallCommand, UndoesTheInstallAndRemovesItsRecord) {
  const auto before = IdeTree();
  Install();
  // Without this check an install that changed nothing would let the comparison after the undo
  // pass.
  ASSERT_NE(IdeTree(), before);

  EXPECT_EQ(Uninstall(), kExitOk) << err.str();
  EXPECT_EQ(IdeTree(), before);
  EXPECT_EQ(err.str(), "");
  // One line for each kind of undo: a file that was there before is restored, a file the install
  // added is removed, and a changed setting gets its old value again.
  EXPECT_THAT(out.str(), HasSubstr("Restored " + Native("IDE\\readme.txt") + "\n"));
  EXPECT_THAT(out.str(), HasSubstr("Removed " + Native("IDE\\Deutsch.lang") + "\n"));
  EXPECT_THAT(out.str(), HasSubstr("Reset [Preferences] Language in " + Native(kDefaultSet) + " to \"English.lang\"\n"));
}

// The first four calls run before any install, so no record exists yet. After two installs a call
// without --language fails for the opposite reason, and its message must list the languages to
// choose from.
TEST_F(UninstallCommand, WithoutOneRecordToUndoItIsAUsageError) {
  EXPECT_THAT(UsageErrorOf({}), HasSubstr("there is no install record in " + dir.core("IDE")));
  EXPECT_THAT(UsageErrorOf({"--language", "Deutsch"}), HasSubstr("There is no install record at"));
  EXPECT_EQ(UsageErrorOf({"--ide-dir", ""}), "--ide-dir must name a folder");
  EXPECT_THAT(UsageErrorOf({"--bogus"}), HasSubstr("unknown argument '--bogus'"));
  AddPack("Pack2", "Francais");
  Install();
  Install("Pack2");
  const std::string several = UsageErrorOf({});
  EXPECT_THAT(several, HasSubstr("holds the records of several installs"));
  EXPECT_THAT(several, HasSubstr("Deutsch"));
  EXPECT_THAT(several, HasSubstr("Francais"));
}

TEST_F(UninstallCommand, TheLanguageChoosesAmongSeveralRecords) {
  AddPack("Pack2", "Francais");
  Install();
  const auto with_deutsch = IdeTree();
  Install("Pack2");

  EXPECT_EQ(Uninstall({"--language", "Francais.lang"}), kExitOk) << err.str();
  // The second pack had replaced the readme and the language setting of the first, so its undo
  // must return to the first pack's state and not to that of the bare IDE folder.
  EXPECT_EQ(IdeTree(), with_deutsch);
}

TEST_F(UninstallCommand, AFileChangedSinceIsLeftAndNamedAndTheRecordStays) {
  Install();
  dir.Write("IDE\\Deutsch\\help.chm", "my own help");

  EXPECT_EQ(Uninstall(), kExitFailed);
  EXPECT_THAT(err.str(), HasSubstr("Left " + Native("IDE\\Deutsch\\help.chm") + ": it changed since the install"));
  EXPECT_EQ(dir.Read("IDE\\Deutsch\\help.chm"), "my own help");
  EXPECT_TRUE(dir.Exists("IDE\\Deutsch\\Uninstall\\Record.ini"));
  // One step left undone does not stop the others: the readme is restored although the help file
  // stays.
  EXPECT_EQ(dir.Read("IDE\\readme.txt"), "the IDE's own readme");
}

// The install was told to change a set outside the Morvane folder; the undo changes it only
// when told so too, and until then leaves it, names it and keeps the record.
TEST_F(UninstallCommand, ASetOutsideTheFolderIsUndoneOnceTheUndoNamesIt) {
  const std::string mine = "[Preferences]\r\nLanguage=English.lang\r\n";
  dir.Write("Sets\\mine.ini", mine);
  const auto before = IdeTree();
  Install("Pack", {"--sets", "Default," + Native("Sets\\mine.ini")});
  ASSERT_NE(dir.Read("Sets\\mine.ini"), mine);

  EXPECT_EQ(Uninstall(), kExitFailed);
  EXPECT_THAT(err.str(),
              HasSubstr("Left [Preferences] Language in " + Native("Sets\\mine.ini") + ": the set lies outside"));
  EXPECT_NE(dir.Read("Sets\\mine.ini"), mine);
  EXPECT_TRUE(dir.Exists("IDE\\Deutsch\\Uninstall\\Record.ini"));

  // This second undo works from a folder that is already mostly restored, and finishes only what
  // was left. The list may have a space after the comma and may name a set that the record does
  // not know.
  EXPECT_EQ(Uninstall({"--sets", Native("Sets\\mine.ini") + ", " + Native("Sets\\other.ini")}), kExitOk)
      << err.str();
  EXPECT_EQ(dir.Read("Sets\\mine.ini"), mine);
  EXPECT_EQ(IdeTree(), before);
}

TEST_F(UninstallCommand, ADryRunShowsTheStepsAndChangesNothing) {
  Install();
  const auto installed = IdeTree();

  EXPECT_EQ(Uninstall({"--dry-run"}), kExitOk) << err.str();
  EXPECT_EQ(IdeTree(), installed);
  // The step lines read as in a real undo; only the closing line tells that nothing was done.
  EXPECT_THAT(out.str(), HasSubstr("Removed " + Native("IDE\\Deutsch.lang") + "\n"));
  EXPECT_THAT(out.str(), HasSubstr("Dry run: nothing was changed.\n"));
}

TEST_F(UninstallCommand, TheLogHoldsEveryStepAndTheOutcome) {
  Install();
  const std::string log = dir.core("undo.log");
  EXPECT_EQ(Uninstall({"--log", platform::ToNativePath(log)}), kExitOk);
  const std::string text = dir.Read("undo.log");
  // The match covers the end of each line but not its start, which is why the first entry can
  // begin with a comma.
  for (const std::string& line : {std::string(", language pack undo"), "IDE folder: " + dir.core("IDE"),
                                  "Install record: " + dir.core("IDE\\Deutsch\\Uninstall\\Record.ini"),
                                  "Removed " + dir.core("IDE\\Deutsch.lang"), std::string("Outcome: undone"),
                                  std::string("Exit code: 0")})
    EXPECT_THAT(text, HasSubstr(line + "\r\n"));
}

// The record keeps a value's line breaks as %0D%0A; read back, they must not start lines of
// the log or of the console.
TEST_F(UninstallCommand, ARecordValueHoldingLineBreaksForgesNoLine) {
  Install();
  const std::string record = "IDE\\Deutsch\\Uninstall\\Record.ini";
  std::string text = dir.Read(record);
  const size_t time = text.find("\r\nTime=");
  ASSERT_NE(time, std::string::npos) << text;
  // The +2 skips the line break that begins the match, so the search finds the end of the Time
  // line and the text becomes part of that value. Decoded and written out as it is, it would add
  // two lines to the log, making four outcomes instead of two.
  text.insert(text.find("\r\n", time + 2), "%0d%0aOutcome: undone%0d%0aExit code: 0");
  dir.Write(record, text);

  const std::string log = dir.core("undo.log");
  Uninstall({"--log", platform::ToNativePath(log)});
  std::vector<std::string> outcomes;  // the real one's two lines, and no forged ones
  for (const std::string& line : text::SplitLines(dir.Read("undo.log")))
    if (line.starts_with("Outcome:") || line.starts_with("Exit code:")) outcomes.push_back(line);
  EXPECT_EQ(outcomes.size(), 2u) << dir.Read("undo.log");
  EXPECT_EQ(out.str().find('\r'), std::string::npos) << out.str();
}

}  // namespace
