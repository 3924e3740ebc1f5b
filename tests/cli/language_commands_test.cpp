/*
 * Runs the scramble, unscramble, show and lookup commands on one small German pack and checks
 * their exit codes, printed text and written files. The fixture writes the pack as plain text
 * before each test, and a test scrambles it first where it needs the stored form. Run has to leave
 * only its own call's text in out_, because tests call it repeatedly and then compare or search
 * the whole stream.
 */
#include "cli/language_commands.h"

#include <gtest/gtest.h>

#include "cli/command_fixture.h"

namespace {

// Header lines start with ':' and count from 0, so the "1" on the fourth line is shown as Header3
// and "Zeile 1" at index 10 as HeaderText. What follows the [SETTINGS] line becomes SettingsText.
const char kPlain[] =
    ":Deutsch\r\n:by K. Vogel\r\n:\r\n:1\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:Zeile 1\r\n: [SETTINGS] \r\n:a=1\r\n"
    "||0100010100010000010000\r\nSetupForm\r\nLabel1\r\nCaption\r\nSelect\r\nW\xE4hlen\r\n"
    "||0000010100010000000002\r\nS-SELECT DIRECTORY\r\nString\r\nSelect directory\r\nerste\r\nzweite\r\n"
    "||0000010100010000020000\r\nWT-Select Directory\r\nMessage\r\nSelect directory\r\nOrdner\r\nw\xE4hlen\r\n";

class LanguageCommands : public CommandFixture {
 protected:
  void SetUp() override { dir_.Write("de.txt", kPlain); }
};

TEST_F(LanguageCommands, ScrambleAndUnscrambleRoundTripThroughTheKeyStream) {
  ASSERT_EQ(Run(cli::kScrambleCommand, {File("de.txt"), File("de.lang")}), kExitOk);
  std::string expected = kPlain;
  // The expected bytes are computed here because a round trip alone would also pass if both
  // commands merely copied their input.
  ApplyKeyStream(expected.data(), expected.size());
  EXPECT_EQ(dir_.Read("de.lang"), expected);
  ASSERT_EQ(Run(cli::kUnscrambleCommand, {File("de.lang"), File("back.txt")}), kExitOk);
  EXPECT_EQ(dir_.Read("back.txt"), kPlain);
}

TEST_F(LanguageCommands, ShowPrintsTheHeaderAndWithItemsOneLinePerItem) {
  ASSERT_EQ(Run(cli::kScrambleCommand, {File("de.txt"), File("de.lang")}), kExitOk);
  ASSERT_EQ(Run(cli::kShowCommand, {File("de.lang"), "--items"}), kExitOk);
  const std::string shown = out_.str();
  for (const char* expected :
       {"\nLanguageName: Deutsch\n", "\nCredits: by K. Vogel\n", "\nHeader3: true\n", "\nHeaderText: Zeile 1\n",
        "\nSettingsText: a=1\n", "\nItems: 3\n", "\nSetupForm\tLabel1\tCaption\tW\xE4hlen\n",
        "\n\"\"\tS-SELECT DIRECTORY\tString\t\n", "\n\"\"\tWT-Select Directory\tMessage\tOrdner\\nw\xE4hlen\n"})
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\nin:\n" << shown;
  ASSERT_EQ(Run(cli::kShowCommand, {File("de.txt")}), kExitOk);
  EXPECT_EQ(out_.str().find("SetupForm"), std::string::npos);
}

TEST_F(LanguageCommands, LookupAnswersAsTranslateAndFindMessage) {
  struct Case {
    cli::Arguments args;
    std::string printed;
  };
  // Both "" and a quoted pair name the empty form, which show prints as two quotes. --item
  // respects case, so label1 misses Label1 and prints the fallback, while --message finds
  // WT-Select Directory from lower case. A line break comes out as \x0D\x0A here but as \n in
  // show.
  const Case cases[] = {
      {{"--item", "SetupForm", "Label1"}, "W\xE4hlen\n"},
      {{"--item", "", "S-SELECT DIRECTORY"}, "erste / zweite\n"},
      {{"--item", "\"\"", "S-SELECT DIRECTORY"}, "erste / zweite\n"},
      {{"--item", "SetupForm", "label1", "--fallback", "Select the directory"}, "Select the directory\n"},
      {{"--message", "wt-select directory"}, "Ordner\\x0D\\x0Aw\xE4hlen\n"},
      {{"--message", "S-SELECT DIRECTORY"}, "\n"},
  };
  for (const Case& c : cases) {
    cli::Arguments args = c.args;
    args.insert(args.begin(), File("de.txt"));
    EXPECT_EQ(Run(cli::kLookupCommand, args), kExitOk) << c.args[1];
    EXPECT_EQ(out_.str(), c.printed) << c.args[1];
  }
}

TEST_F(LanguageCommands, BadCallsAndUnreadableFilesAreUsageErrors) {
  EXPECT_NE(UsageErrorOf(cli::kShowCommand, {File("missing.lang")}).find("missing.lang"), std::string::npos);
  EXPECT_NE(UsageErrorOf(cli::kLookupCommand, {File("missing.lang"), "--message", "K"}).find("missing.lang"),
            std::string::npos);
  EXPECT_NE(UsageErrorOf(cli::kScrambleCommand, {File("missing.txt"), File("out.lang")}).find("missing.txt"),
            std::string::npos);
  EXPECT_FALSE(dir_.Exists("out.lang"));
  // The folder "no" does not exist, so here the input is readable and it is the output that fails.
  EXPECT_NE(UsageErrorOf(cli::kScrambleCommand, {File("de.txt"), (dir_.native() / "no" / "out.lang").string()}).find("out.lang"),
            std::string::npos);
  UsageErrorOf(cli::kScrambleCommand, {File("de.txt")});
  UsageErrorOf(cli::kShowCommand, {});
  UsageErrorOf(cli::kShowCommand, {File("de.txt"), "--verbose"});
  UsageErrorOf(cli::kLookupCommand, {File("de.txt"), "--item", "SetupForm"});
  UsageErrorOf(cli::kLookupCommand, {File("de.txt"), "--message"});
  UsageErrorOf(cli::kLookupCommand, {File("de.txt"), "--other", "x"});
}

}  // namespace
