/*
 * Runs the check command in-process on a small pack in a temporary folder and compares its exit
 * code and report with what an install of that pack would do. The fixture writes the data files
 * but no setup.ini; the tests add that, spoil single files where needed, and call Run(), which
 * collects the report in a string. ProblemsIn() then picks out the problem lines in their order,
 * so a test can demand exactly the findings it expects and no others. A pack that cannot be
 * checked at all is expected to throw a usage error instead of giving a report.
 */
#include "cli/check_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "formats/language_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using Lines = std::vector<std::string>;

// Takes the lines that start with "problem: " and cuts off those 9 characters. The closing line,
// such as "7 problems found.", does not start that way and stays out.
Lines ProblemsIn(const std::string& output) {
  Lines problems;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("problem: ")) problems.push_back(line.substr(9));
  return problems;
}

// Works on its own copy, as the key stream changes the bytes in place; the size is passed along
// because scrambled bytes may include zeros.
std::string Scrambled(std::string plain) {
  ApplyKeyStream(plain.data(), plain.size());
  return plain;
}

class CheckCommand : public testing::Test {
 protected:
  // A pack whose files are all in order, so a finding in a test comes from what that test adds or
  // overwrites.
  CheckCommand() {
    dir.Write("Data\\Deutsch.lang", Scrambled(":Deutsch\r\n:by K. Vogel\r\n"));
    dir.Write("Data\\help.chm", "chm");
    dir.Write("Data\\Templates\\Queries\\all.sql", "select");
    dir.Write("Data\\Templates\\Queries\\count.sql", "select count");
    dir.Write("Data\\de.ini", "[Preferences]\r\nA=1\r\nB=2\r\n");
  }

  int Run(bool terminal = false, int code_page = code_page::kDefault) {
    // Empties the report first, so after several runs in one test the text is that of the last.
    out.str("");
    cli::Streams io{in, out, err, terminal, terminal, {code_page}};
    return cli::RunCheck({"--pack", platform::ToNativePath(dir.core())}, io, platform::SystemPlatform(), "unused");
  }

  TempDir dir;
  std::istringstream in;
  std::ostringstream out, err;
};

TEST_F(CheckCommand, ACleanPackTellsWhatTheInstallWouldFind) {
  dir.Write("setup.ini", "DataDir=Data\r\nHelp=help.chm\r\nTemplates=Templates\r\nPreferences=de.ini\r\n");
  ASSERT_EQ(Run(), kExitOk) << out.str();
  const std::string output = out.str();
  // The line end belongs to the search, so a fact has to finish its line: "2 values" would not
  // pass for "2 values" with more after it. The 2 template files lie in the subfolder Queries, so
  // the count goes below the named folder.
  for (const char* fact : {"language: \"Deutsch\", credits \"by K. Vogel\", 0 entries", "Help: help.chm",
                           "Manual: not provided", "Templates: folder Templates: 2 files", "Preferences: de.ini: 2 values",
                           "translations: 0 items, 0 translated, 0 untranslated, 0 equal to the source"})
    EXPECT_NE(output.find(std::string(fact) + "\n"), std::string::npos) << fact << " in\n" << output;
  EXPECT_TRUE(output.ends_with("No problems found.\n")) << output;
}

// The version and publisher go to the entry Apps & features shows and to the record that
// later installs compare with; a version that spells none makes the pack one that no install
// takes.
TEST_F(CheckCommand, TellsThePacksVersionAndPublisherAndNamesAVersionThatSpellsNone) {
  // A row gives either a fact to find in a good report or the one problem to expect; the null
  // pointer picks the branch below.
  const struct {
    const char* lines;
    const char* fact;     // nullptr: a problem
    const char* problem;  // nullptr: none
  } cases[] = {
      {"Version=1.4.0\r\nPublisher=K. Vogel\r\n", "version: 1.4.0\npublisher: \"K. Vogel\"", nullptr},
      {"", "version: none, so an install neither updates nor refuses an earlier one\npublisher: none", nullptr},
      {"Version=1.4 beta\r\n", nullptr,
       "setup.ini: Version \"1.4 beta\" is no version: a part holds \" \", not a digit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    dir.Write("setup.ini", std::string("DataDir=Data\r\n") + c.lines);
    const int code = Run();
    EXPECT_EQ(code, c.problem ? kExitFailed : kExitOk) << out.str();
    if (c.fact) {
      EXPECT_NE(out.str().find(c.fact), std::string::npos) << out.str();
    }
    const Lines problems = ProblemsIn(out.str());
    if (!c.problem) {
      EXPECT_TRUE(problems.empty()) << out.str();
      continue;
    }
    // Stops the test here if the count is wrong, as problems[0] would otherwise read past the end.
    ASSERT_EQ(problems.size(), 1u) << out.str();
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_TRUE(problems[0].ends_with(", so the pack cannot be installed")) << problems[0];
  }
}

TEST_F(CheckCommand, NamesEveryLineTheInstallWouldRefuseOrMisread) {
  // Each key has something wrong: a name in front of an "=", a file given as a folder, a path
  // leading out, a missing folder, and two faulty preference files. The good entry "Templates"
  // stands beside "Missing" to show that it gets no finding of its own.
  dir.Write("setup.ini",
            "DataDir=Data\r\n"
            "Files=readme.txt\r\n=extra=help.chm\r\n"
            "Help=DIR=help.chm\r\n"
            "Manual=..\\guide.pdf\r\n"
            "Templates=Templates\r\n=Missing\r\n"
            "Preferences=none.ini\r\n=twice.ini\r\n");
  dir.Write("Data\\none.ini", "[General]\r\nA=1\r\n");
  // The key in " =x" is a single blank, which counts as empty.
  dir.Write("Data\\twice.ini", "[Preferences]\r\nA=1\r\n[Preferences]\r\n =x\r\nB=2\r\n");
  EXPECT_EQ(Run(), kExitFailed);
  // Compared as a whole, so the order and the absence of further findings are checked too.
  EXPECT_EQ(ProblemsIn(out.str()),
            (Lines{"Files: \"readme.txt\", \"extra\" stand before the first \"=\" and form its kind prefix, so they "
                   "are never copied",
                   "Help: \"help.chm\" is a file, but as a folder item it copies nothing",
                   "Manual: Refused \"..\\guide.pdf\": a \"..\" component would leave the folder",
                   "Templates: folder \"Missing\" copies nothing: it is missing or holds no file",
                   "Preferences: none.ini has no [Preferences] section",
                   "Preferences: twice.ini: a second [Preferences] header is passed over",
                   "Preferences: twice.ini: a line with an empty key is passed over"}));
  EXPECT_TRUE(out.str().ends_with("7 problems found.\n")) << out.str();
}

TEST_F(CheckCommand, ALanguageFileNameWithAnEqualsSignIsAFinding) {
  // Renamed, not rewritten: the content stays valid, so the name is the sole cause of the finding.
  std::filesystem::rename(dir.native() / "Data" / "Deutsch.lang", dir.native() / "Data" / "de=Deutsch.lang");
  dir.Write("setup.ini", "DataDir=Data\r\n");
  EXPECT_EQ(Run(), kExitFailed);
  EXPECT_EQ(ProblemsIn(out.str()), Lines{"language file: the name \"de=Deutsch.lang\" holds \"=\": Setup copies "
                                         "\"Deutsch.lang\" instead, yet sets Language to the whole name"});
}

TEST_F(CheckCommand, FilesThatCannotBeReadAreFindingsWithTheirReason) {
  dir.Write("setup.ini", "DataDir=Data\r\nManual=guide.pdf\r\nPreferences=gone.ini\r\n");
  // Written without Scrambled(), so reading it with the key yields neither a name nor entries.
  dir.Write("Data\\Deutsch.lang", "not scrambled with the pack key");
  EXPECT_EQ(Run(), kExitFailed);
  const Lines problems = ProblemsIn(out.str());
  ASSERT_EQ(problems.size(), 3u) << out.str();
  EXPECT_EQ(problems[0], "language file: no language name and no entries; is it scrambled with the pack key?");
  // The reason at the end comes from the system and may vary, so only the beginning and the path
  // are compared.
  EXPECT_TRUE(problems[1].starts_with("Manual: Copy failed: ")) << problems[1];
  EXPECT_NE(problems[1].find(platform::ToNativePath(dir.core("Data\\guide.pdf"))), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find(platform::ToNativePath(dir.core("Data\\gone.ini"))), std::string::npos) << problems[2];
}

TEST_F(CheckCommand, ALanguageFileTheCodePageMisreadsIsAFinding) {
  dir.Write("setup.ini", "DataDir=Data\r\n");
  struct Case {
    const char* what;
    std::string text;  // of the language file
    bool terminal;
    int code_page;
    Lines problems;
  };
  // The literals are split after \xDC and \x9C because the "b" and "e" that follow are hex digits
  // and would join the escape. In UTF-8, \xC3\x9C is one letter, which code page 1252 reads as
  // two. A pipe gets the bytes as stored, while a terminal gets them converted to UTF-8, so the
  // two reads become \xC3\x83 and \xC5\x93. Column 2 is the place after the colon.
  const Case cases[] = {
      {"Windows-1252", ":Deutsch\r\n:\xDC" "bersetzung\r\n", false, 1252, {}},
      {"UTF-8 on a pipe, as stored", ":Deutsch\r\n:\xC3\x9C" "bersetzung\r\n", false, 1252,
       {"language file: looks like UTF-8; the wizard and the IDE read code page 1252: '\xC3\x9C' instead of '\xDC' "
        "(line 2, column 2)"}},
      {"UTF-8 on a terminal", ":Deutsch\r\n:\xC3\x9C" "bersetzung\r\n", true, 1252,
       {"language file: looks like UTF-8; the wizard and the IDE read code page 1252: '\xC3\x83\xC5\x93' instead of "
        "'\xC3\x9C' (line 2, column 2)"}},
      {"UTF-8 the code page cannot hold", ":Deutsch\r\n:\xE4\xB8\xAD\r\n", true, 1252,
       {"language file: looks like UTF-8; the wizard and the IDE read code page 1252: '\xC3\xA4\xC2\xB8\xC2\xAD' "
        "instead of U+4E2D (line 2, column 2)"}},
      {"undefined bytes", ":Deutsch\r\n:a\x81\r\n:\x90\r\n", false, 1252,
       {"language file: byte 0x81 (line 2, column 3) is undefined in code page 1252, as is 1 more byte"}},
      {"defined in another page", ":Deutsch\r\n:a\x81\r\n", false, 1251, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("Data\\Deutsch.lang", Scrambled(c.text));
    // The last two rows show that the page decides: 0x81 is undefined in 1252 but a letter in
    // 1251, where it is no finding.
    EXPECT_EQ(Run(c.terminal, c.code_page), c.problems.empty() ? kExitOk : kExitFailed) << out.str();
    EXPECT_EQ(ProblemsIn(out.str()), c.problems);
  }
}

TEST_F(CheckCommand, APackWithoutSetupIniOrLanguageFileCannotBeChecked) {
  // Nothing has written a setup.ini yet at this point.
  EXPECT_THROW(Run(), cli::UsageError);
  dir.Write("setup.ini", "DataDir=Elsewhere\r\n");
  // Caught by hand because the message matters: it has to name the data folder that was not found.
  try {
    Run();
    FAIL() << "no usage error";
  } catch (const cli::UsageError& e) {
    EXPECT_NE(std::string(e.what()).find(dir.core("Elsewhere\\")), std::string::npos) << e.what();
  }
}

}  // namespace
