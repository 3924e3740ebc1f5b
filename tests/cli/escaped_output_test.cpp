// Control characters in a pack's text, a preference file or a name reach langpack's output
// escaped, on a terminal and on a pipe alike, so that they can neither drive the terminal
// nor forge lines; the lines the output format itself holds stay as they are.
#include <gtest/gtest.h>

#include "cli/command_fixture.h"
#include "cli/ini_command.h"
#include "cli/language_commands.h"
#include "cli/shown_text.h"

namespace {

// A language name that would clear the screen, and a translation that would set the
// terminal's title, with a tab.
constexpr char kHostile[] =
    ":Deu\x1B[2Jtsch\r\n:by K. Vogel\r\n:\r\n:1\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:Gr\xF6\xDF" "e\r\n"
    "||0100010100010000010000\r\nSetupForm\r\nLabel1\r\nCaption\r\nSelect\r\nW\xE4hlen\x1B]0;owned\x07\ta\r\n";

class EscapedOutput : public CommandFixture {
 protected:
  void SetUp() override {
    dir_.Write("de.txt", kHostile);
    dir_.Write("p.ini", "[Preferences]\r\nHint=\x1B[31mred\x7F\r\n=Zeile 2\r\n");
  }
};

TEST_F(EscapedOutput, LanguageFileTextShowsItsControlCharactersEscaped) {
  const PrintedLine cases[] = {
      {cli::kShowCommand, {File("de.txt")}, false, "LanguageName: Deu\\x1B[2Jtsch\n"},
      {cli::kShowCommand, {File("de.txt")}, true, "LanguageName: Deu\\x1B[2Jtsch\n"},
      {cli::kShowCommand, {File("de.txt"), "--items"}, false,
       "SetupForm\tLabel1\tCaption\tW\xE4hlen\\x1B]0;owned\\x07\\x09a\n"},
      {cli::kShowCommand, {File("de.txt"), "--items"}, true,
       "SetupForm\tLabel1\tCaption\tW\xC3\xA4hlen\\x1B]0;owned\\x07\\x09a\n"},
      {cli::kLookupCommand, {File("de.txt"), "--item", "SetupForm", "Label1"}, false,
       "W\xE4hlen\\x1B]0;owned\\x07\\x09a\n"},
      {cli::kLookupCommand, {File("de.txt"), "--item", "SetupForm", "Label1", "--encoding", "utf-8"}, false,
       "W\xC3\xA4hlen\\x1B]0;owned\\x07\\x09a\n"},
      // A value of several lines keeps the CR LF between them, as `ini get` prints it.
      {cli::kIniCommand, {"get", File("p.ini"), "Hint"}, false, "\\x1B[31mred\\x7F\r\nZeile 2\n"},
      {cli::kIniCommand, {"get", File("p.ini"), "Hint"}, true, "\\x1B[31mred\\x7F\r\nZeile 2\n"},
  };
  for (const PrintedLine& c : cases) {
    SCOPED_TRACE(std::string(c.command.name) + (c.terminal ? " on a terminal" : " on a pipe") + ", printing " +
                 c.printed);
    ASSERT_EQ(RunAsLangpack(c.command, c.args, c.terminal), kExitOk) << Errors();
    EXPECT_NE(("\n" + Output()).find("\n" + c.printed), std::string::npos) << Output();
    EXPECT_EQ(Output().find_first_of("\x1B\x07\x7F"), std::string::npos) << Output();
  }
}

TEST_F(EscapedOutput, AUsageErrorShowsTheNameItQuotesEscaped) {
  EXPECT_EQ(RunAsLangpack(cli::kShowCommand, {File("de\x1B[2J.lang")}, true), kExitUsage);
  EXPECT_NE(Errors().find("de\\x1B[2J.lang"), std::string::npos) << Errors();
  EXPECT_EQ(Errors().find('\x1B'), std::string::npos) << Errors();
}

// Once text is UTF-8 for a terminal, a C1 control (two bytes, C2 80 to C2 9F) is as much a
// control as ESC: the locale's encoding or the console would pass it on. Which system text
// holds one depends on the system's encoding, so every byte that could become one is tried.
TEST_F(EscapedOutput, NoC1ControlReachesATerminal) {
  std::string line = "name ";
  for (int c = 0x80; c <= 0x9F; ++c) line += {'\xC2', static_cast<char>(c), static_cast<char>(c), ' '};
  cli::Streams io{in_, out_, err_, true, true};
  const std::string shown = cli::ShownText::Err(io).Line(line, cli::TextSource::System);
  for (size_t at = shown.find('\xC2'); at != std::string::npos; at = shown.find('\xC2', at + 1)) {
    const auto next = static_cast<unsigned char>(at + 1 < shown.size() ? shown[at + 1] : 0);
    EXPECT_FALSE(next >= 0x80 && next <= 0x9F) << "a C1 control at " << at << " in " << shown;
  }
  EXPECT_TRUE(shown.starts_with("name ")) << shown;
}

}  // namespace
