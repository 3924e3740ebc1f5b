#include <gtest/gtest.h>

#include "cli/command_fixture.h"
#include "cli/language_commands.h"
#include "formats/key_stream.h"

namespace {

const char kPlain[] =
    ":Deutsch\r\n:by K. Vogel\r\n"
    "||0100010100010000010000\r\nSetupForm\r\nLabel1\r\nCaption\r\nSelect\r\nW\xE4hlen\r\n"
    "||0100010100010000000000\r\nSetupForm\r\nNextButton\r\nCaption\r\n&Next\r\n";

std::string Scrambled(std::string bytes) {
  ApplyKeyStream(bytes.data(), bytes.size());
  return bytes;
}

class PoCommand : public CommandFixture {
 protected:
  void SetUp() override { dir_.Write("de.lang", Scrambled(kPlain)); }

  std::string TranslatedPo(std::string_view next) {
    EXPECT_EQ(Run(cli::kPoCommand, {"export", File("de.lang"), "-o", File("de.po"), "--language", "de"}), kExitOk);
    std::string po = dir_.Read("de.po");
    const std::string untranslated = "msgid \"&Next\"\nmsgstr \"\"\n";
    const size_t at = po.find(untranslated);
    EXPECT_NE(at, std::string::npos) << po;
    return po.replace(at, untranslated.size(), "msgid \"&Next\"\nmsgstr \"" + std::string(next) + "\"\n");
  }
};

TEST_F(PoCommand, ExportsUtf8AndImportsIntoAScrambledOrAPlainFileByItsName) {
  dir_.Write("de.po", TranslatedPo("&Weiter"));
  EXPECT_NE(dir_.Read("de.po").find("\"Language: de\\n\""), std::string::npos);
  EXPECT_NE(dir_.Read("de.po").find("\"Project-Id-Version: de.lang\\n\""), std::string::npos);
  EXPECT_NE(dir_.Read("de.po").find("msgstr \"W\xC3\xA4hlen\""), std::string::npos);  // UTF-8
  const std::string expected = std::string(kPlain) + "&Weiter\r\n";
  const std::string with_count =
      std::string(expected).replace(expected.find("||0100010100010000000000"), 24, "||0100010100010000010000");
  ASSERT_EQ(Run(cli::kPoCommand, {"import", File("de.lang"), File("de.po"), "-o", File("new.lang")}), kExitOk)
      << Output();
  EXPECT_EQ(dir_.Read("new.lang"), Scrambled(with_count));
  ASSERT_EQ(Run(cli::kPoCommand, {"import", File("de.lang"), File("de.po"), "-o", File("new.txt")}), kExitOk);
  EXPECT_EQ(dir_.Read("new.txt"), with_count);
  EXPECT_NE(Output().find("Took 2 translations (1 changed), 0 untranslated, 0 left out"), std::string::npos) << Output();
}

TEST_F(PoCommand, ExportToTheOutputKeepsTheNotesOnTheErrorStream) {
  dir_.Write("old.txt", std::string(kPlain) + "||0100010100010000010000\r\nSetupForm\r\nGone\r\nCaption\r\nX\r\nY\r\n");
  ASSERT_EQ(RunAsLangpack(cli::kPoCommand, {"export", File("de.lang"), "--previous", File("old.txt")}), kExitOk);
  EXPECT_TRUE(Output().starts_with("msgid \"\"\nmsgstr \"\"\n")) << Output();
  EXPECT_NE(Output().find("#~ msgctxt \"SetupForm.Gone\""), std::string::npos) << Output();
  EXPECT_NE(Errors().find("SetupForm.Gone: gone from the new file"), std::string::npos) << Errors();
  EXPECT_NE(Errors().find("2 unchanged, 0 with a changed source text (fuzzy), 0 new, 1 gone"), std::string::npos);
}

TEST_F(PoCommand, EntriesLeftOutExitOneAndBadInputWritesNothing) {
  dir_.Write("de.po", TranslatedPo("&Weiter") + "\nmsgctxt \"SetupForm.Gone\"\nmsgid \"x\"\nmsgstr \"y\"\n");
  EXPECT_EQ(Run(cli::kPoCommand, {"import", File("de.lang"), File("de.po"), "-o", File("new.lang")}), kExitFailed);
  EXPECT_NE(Output().find("left out: "), std::string::npos);
  EXPECT_NE(Output().find("msgctxt \"SetupForm.Gone\": no item of the language file has this context"),
            std::string::npos) << Output();
  EXPECT_TRUE(dir_.Exists("new.lang"));

  dir_.Write("old.lang", "kept");
  struct Case {
    std::string po;
    std::string error;
  };
  const Case cases[] = {
      {TranslatedPo("&Weiter \xE8\xBF\x90"), "U+8FD0 is not in code page 1252; nothing was written"},
      {TranslatedPo("&Weiter\\"), "no closing quote; nothing was written"},
  };
  for (const Case& c : cases) {
    dir_.Write("bad.po", c.po);
    const std::string error =
        UsageErrorOf(cli::kPoCommand, {"import", File("de.lang"), File("bad.po"), "-o", File("old.lang")});
    EXPECT_NE(error.find("bad.po, line "), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with(c.error)) << error;
    EXPECT_EQ(dir_.Read("old.lang"), "kept");
  }
  EXPECT_EQ(UsageErrorOf(cli::kPoCommand, {"import", File("de.lang"), File("de.po")}),
            "po import needs -o NEW, the language file it writes");
  EXPECT_EQ(UsageErrorOf(cli::kPoCommand, {"merge"}), "unknown action 'merge': export or import (see 'langpack po --help')");
}

}  // namespace
