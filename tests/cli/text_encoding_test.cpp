// A pack's text shown in the reader's encoding on a terminal and kept as stored on a file or
// pipe, and sources written in UTF-8 turned into the pack's code page by scramble.
#include <gtest/gtest.h>

#include "cli/command_fixture.h"
#include "cli/ini_command.h"
#include "cli/language_commands.h"
#include "formats/key_stream.h"

namespace {

// "Wählen" and "Größe" in Windows-1252, and the same in UTF-8.
constexpr char kPlain1252[] =
    ":Deutsch\r\n:by K. Vogel\r\n:\r\n:1\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:Gr\xF6\xDF" "e\r\n"
    "||0100010100010000010000\r\nSetupForm\r\nLabel1\r\nCaption\r\nSelect\r\nW\xE4hlen\r\n";
// The same pack as kPlain1252, differing only in the bytes of the non-ASCII letters. The literal
// is split before "e" because e is a hex digit and would otherwise be read as part of the \x9F
// escape.
constexpr char kPlainUtf8[] =
    ":Deutsch\r\n:by K. Vogel\r\n:\r\n:1\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:Gr\xC3\xB6\xC3\x9F" "e\r\n"
    "||0100010100010000010000\r\nSetupForm\r\nLabel1\r\nCaption\r\nSelect\r\nW\xC3\xA4hlen\r\n";

// Applies the key stream to a copy. The same call works in both directions: the tests use it to
// make a .lang from plain text as well as to read one back.
std::string Unscrambled(std::string bytes) {
  ApplyKeyStream(bytes.data(), bytes.size());
  return bytes;
}

class TextEncoding : public CommandFixture {};

TEST_F(TextEncoding, APacksTextGoesToATerminalInItsEncodingAndElsewhereAsStored) {
  dir_.Write("de.txt", kPlain1252);
  dir_.Write("ru.txt", ":\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n");  // "Русский" in Windows-1251
  dir_.Write("p.ini", "[Preferences]\r\nKeywordCase=Gro\xDF" "buchstaben\r\n");
  // Rows come in pairs that differ in the stream or an option. For the 1252 pack the stored byte
  // F6 is printed as C3 B6 on a terminal or with --encoding utf-8, and stays F6 on a pipe. The
  // 1251 pack needs --codepage for its terminal row, and the option may stand before or after the
  // file.
  const PrintedLine cases[] = {
      {cli::kShowCommand, {File("de.txt")}, true, "HeaderText: Gr\xC3\xB6\xC3\x9F" "e\n"},
      {cli::kShowCommand, {File("de.txt")}, false, "HeaderText: Gr\xF6\xDF" "e\n"},
      {cli::kShowCommand, {File("de.txt"), "--encoding", "utf-8"}, false, "HeaderText: Gr\xC3\xB6\xC3\x9F" "e\n"},
      {cli::kShowCommand, {File("de.txt"), "--items"}, true, "SetupForm\tLabel1\tCaption\tW\xC3\xA4hlen\n"},
      {cli::kShowCommand, {File("ru.txt"), "--codepage", "1251"}, true, "LanguageName: \xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\n"},
      {cli::kShowCommand, {"--codepage", "1251", File("ru.txt")}, false, "LanguageName: \xD0\xF3\xF1\xF1\xEA\xE8\xE9\n"},
      {cli::kLookupCommand, {File("de.txt"), "--item", "SetupForm", "Label1"}, true, "W\xC3\xA4hlen\n"},
      {cli::kLookupCommand, {File("de.txt"), "--item", "SetupForm", "Label1"}, false, "W\xE4hlen\n"},
      {cli::kIniCommand, {"get", File("p.ini"), "KeywordCase"}, true, "Gro\xC3\x9F" "buchstaben\n"},
      {cli::kIniCommand, {"get", File("p.ini"), "KeywordCase"}, false, "Gro\xDF" "buchstaben\n"},
  };
  for (const PrintedLine& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.terminal ? " on a terminal" : " on a pipe"));
    ASSERT_EQ(RunAsLangpack(c.command, c.args, c.terminal), kExitOk) << Errors();
    // The added line break lets a match start at the very first line of the output, so the
    // expected text has to be a whole line and not the tail of a longer one.
    EXPECT_NE(("\n" + Output()).find("\n" + c.printed), std::string::npos) << Output();
  }
}

// Both a terminal and --encoding utf-8 are set here, the two things that convert text in show, to
// prove that neither touches the bytes written to a file.
TEST_F(TextEncoding, UnscrambleAlwaysWritesTheStoredBytes) {
  dir_.Write("de.lang", Unscrambled(kPlain1252));
  ASSERT_EQ(RunAsLangpack(cli::kUnscrambleCommand, {File("de.lang"), File("de.txt"), "--encoding", "utf-8"}, true),
            kExitOk)
      << Errors();
  EXPECT_EQ(dir_.Read("de.txt"), kPlain1252);
}

TEST_F(TextEncoding, ScrambleWritesAUtf8SourceInThePacksCodePage) {
  struct Case {
    const char* what;
    std::string source;
    cli::Arguments options;
    std::string plain;  // what the .lang holds, unscrambled
    bool converted;
  };
  // A source counts as UTF-8 only if its bytes are valid as such: F6 cannot occur in UTF-8, so the
  // 1252 text passes through unchanged. A byte order mark is dropped and reported as a conversion
  // even before pure ASCII, whereas ASCII without one needs none. With --raw the UTF-8 bytes go
  // into the .lang as they are.
  const Case cases[] = {
      {"UTF-8", kPlainUtf8, {}, kPlain1252, true},
      {"UTF-8 with a byte order mark", std::string("\xEF\xBB\xBF") + kPlainUtf8, {}, kPlain1252, true},
      {"a byte order mark before ASCII", "\xEF\xBB\xBF:English\r\n", {}, ":English\r\n", true},
      {"Windows-1252", kPlain1252, {}, kPlain1252, false},
      {"ASCII", ":English\r\n", {}, ":English\r\n", false},
      {"UTF-8 taken raw", kPlainUtf8, {"--raw"}, kPlainUtf8, false},
      {"Cyrillic UTF-8 for 1251", ":\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n", {"--codepage", "1251"},
       ":\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("in.txt", c.source);
    cli::Arguments args{File("in.txt"), File("out.lang")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(RunAsLangpack(cli::kScrambleCommand, args), kExitOk) << Errors();
    EXPECT_EQ(Unscrambled(dir_.Read("out.lang")), c.plain);
    EXPECT_EQ(Output().starts_with("Converted from UTF-8 to code page"), c.converted) << Output();
  }
}

TEST_F(TextEncoding, ACharacterTheCodePageLacksIsAnErrorAtItsLineAndColumnAndNothingIsWritten) {
  // "Größe" converts; the CJK character on the second line does not.
  dir_.Write("in.txt", ":Gr\xC3\xB6\xC3\x9F" "e\r\n:Zo\xC3\xAB \xE4\xB8\xAD\r\n");
  EXPECT_EQ(RunAsLangpack(cli::kScrambleCommand, {File("in.txt"), File("out.lang")}), kExitUsage);
  EXPECT_NE(Errors().find("line 2, column 6: U+4E2D is not in code page 1252"), std::string::npos) << Errors();
  EXPECT_FALSE(dir_.Exists("out.lang"));
  // The second run starts with an existing output, which must survive. The whole source therefore
  // has to be converted before the target is opened for writing.
  dir_.Write("out.lang", "kept");
  EXPECT_EQ(RunAsLangpack(cli::kScrambleCommand, {File("in.txt"), File("out.lang"), "--codepage", "1251"}), kExitUsage);
  EXPECT_NE(Errors().find("line 1, column 4: U+00F6 is not in code page 1251"), std::string::npos) << Errors();
  EXPECT_EQ(dir_.Read("out.lang"), "kept");
}

TEST_F(TextEncoding, TheTextOptionsTakeOnlyWhatLangpackCanRead) {
  dir_.Write("de.txt", kPlain1252);
  const struct {
    cli::Arguments args;
    const char* error;
  } cases[] = {
      {{File("de.txt"), "--codepage", "437"}, "code page 437 is not one that language packs use"},
      {{File("de.txt"), "--codepage", "utf-8"}, "--codepage takes the number of a code page"},
      {{File("de.txt"), "--encoding", "latin1"}, "--encoding takes utf-8"},
      {{File("de.txt"), "--codepage"}, "--codepage needs a value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunAsLangpack(cli::kShowCommand, c.args), kExitUsage);
    EXPECT_NE(Errors().find(c.error), std::string::npos) << Errors();
  }
}

}  // namespace
