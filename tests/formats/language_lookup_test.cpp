/*
 * Checks the lookups of TLanguageFile against one small in-memory language file. The fixture loads
 * the same ten items before a test body runs, and the tests then ask for items by form and
 * component, for messages by key, and for translations with a fallback. Some items share a
 * component name, so the expected texts also show which of them answers. An object that was never
 * loaded is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/language_file.h"

namespace {

// Items in file order: FormName, ComponentName, Kind, SourceText, Translation, MultiLineText.
const char kLookupFile[] =
    ":Deutsch\r\n"
    "||0100010100010000010001\r\nMorvaneForm\r\nHelpMenu.HelpItem\r\nCaption\r\n&Help\r\n&Hilfe\r\nunused\r\n"
    "||0000010100010000010000\r\nS-SELECT DIRECTORY\r\nString\r\nSelect directory\r\nVerzeichnis\r\n"
    "||0100010100010000010000\r\nOtherForm\r\nS-SELECT DIRECTORY\r\nString\r\nSelect directory\r\nOrdner\r\n"
    "||0000010100010000010000\r\nWT-Select Directory\r\nMessage\r\nSelect directory\r\nOrdner wählen\r\n"
    "||0000010100010000010000\r\nMN-LOWER\r\nmessage\r\nLower\r\nKlein\r\n"
    "||0000010100010000000000\r\nMN-SOURCE\r\nMessage\r\nSource only\r\n"
    "||0000010100010000010000\r\nMN-SOURCE\r\nMessage\r\nSecond\r\nZweite\r\n"
    "||0100010100010000000003\r\nSetupForm\r\nLabel1\r\nCaption\r\nSelect\r\nx\r\ny\r\nz\r\n"
    "||0100010100010000000000\r\nSetupForm\r\nEmpty\r\nCaption\r\nSource\r\n"
    "||0100010100000000000000\r\nSetupForm\r\nBlank\r\nMessage\r\n";

class LanguageLookup : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body, so no lookup runs on a file with the
  // wrong number of items. An item added to kLookupFile needs the count raised with it.
  void SetUp() override {
    file_.LoadFromBuffer(kLookupFile, /*scrambled=*/false);
    ASSERT_EQ(file_.Count(), 10);
  }
  // The lookups go through a const reference, so they compile only while the lookup methods stay
  // const.
  const TLanguageFile& file() const { return file_; }
  TLanguageFile file_;
};

TEST_F(LanguageLookup, FindItemMatchesFormAndComponentExactlyAndTakesTheFirst) {
  struct Case {
    const char* form;
    const char* component;
    const char* translation;  // nullptr: no item
  };
  // S-SELECT DIRECTORY occurs twice: without a form it gives Verzeichnis, under OtherForm it gives
  // Ordner. Another letter case in either name, or an empty component, finds nothing.
  const Case cases[] = {
      {"MorvaneForm", "HelpMenu.HelpItem", "&Hilfe"},
      {"", "S-SELECT DIRECTORY", "Verzeichnis"},  // absent form: the form-less entry
      {"OtherForm", "S-SELECT DIRECTORY", "Ordner"},
      {"morvaneform", "HelpMenu.HelpItem", nullptr},
      {"MorvaneForm", "helpmenu.helpitem", nullptr},
      {"", "s-select directory", nullptr},
      {"MorvaneForm", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + "/" + c.component);
    const TTranslateItem* item = file().FindItem(c.form, c.component);
    if (c.translation == nullptr) {
      EXPECT_EQ(item, nullptr);
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Translation, c.translation);
    }
  }
}

TEST_F(LanguageLookup, FindMessageIgnoresKeyCaseButNeedsTheExactKind) {
  struct Case {
    const char* key;
    const char* answer;
  };
  // MN-SOURCE has two entries. The first has no translation and answers with its source text; the
  // search does not go on to the second, although that one is translated as Zweite.
  const Case cases[] = {
      {"wt-select directory", "Ordner wählen"},
      {"WT-SELECT DIRECTORY", "Ordner wählen"},
      {"MN-LOWER", ""},             // kind "message" in lower case is never found
      {"MN-SOURCE", "Source only"},  // the first match wins, with its source text
      {"S-SELECT DIRECTORY", ""},   // not a message entry
      {"Blank", ""},                 // a match without any text
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(file().FindMessage(c.key), c.answer) << c.key;
}

TEST_F(LanguageLookup, SourceMessagesAnswersWithSourceTextsOfMessagesOnly) {
  // The flag is read at the lookup, not at the load: flipping it changes the next answer without
  // loading again.
  file_.SourceMessages = true;
  EXPECT_EQ(file().FindMessage("WT-SELECT DIRECTORY"), "Select directory");
  EXPECT_EQ(file().Translate("MorvaneForm", "HelpMenu.HelpItem", "fallback"), "&Hilfe");
  file_.SourceMessages = false;
  EXPECT_EQ(file().FindMessage("WT-SELECT DIRECTORY"), "Ordner wählen");
}

// ItemText and Translate differ on an item without a translation: for SetupForm/Empty, ItemText
// gives Source while Translate gives the caller's fallback.
TEST_F(LanguageLookup, ItemTextFallsBackOnTheSourceText) {
  const TTranslateItem* translated = file().FindItem("MorvaneForm", "HelpMenu.HelpItem");
  const TTranslateItem* untranslated = file().FindItem("SetupForm", "Empty");
  ASSERT_TRUE(translated && untranslated);
  EXPECT_EQ(translated->ItemText(), "&Hilfe");
  EXPECT_EQ(untranslated->ItemText(), "Source");
}

TEST_F(LanguageLookup, TranslatePrefersTheTranslationThenTheJoinedMultiLineText) {
  struct Case {
    const char* form;
    const char* component;
    const char* answer;
  };
  // Label1 has no translation, so its lines x, y and z answer: the first break becomes " / " and
  // the second stays a CRLF.
  const Case cases[] = {
      {"MorvaneForm", "HelpMenu.HelpItem", "&Hilfe"},  // its MultiLineText is not consulted
      {"", "S-SELECT DIRECTORY", "Verzeichnis"},
      {"SetupForm", "Label1", "x / y\r\nz"},  // only the first break is joined
      {"SetupForm", "Empty", "fallback"},     // never the source text
      {"SetupForm", "Missing", "fallback"},
  };
  for (const Case& c : cases) EXPECT_EQ(file().Translate(c.form, c.component, "fallback"), c.answer) << c.component;
}

TEST(LanguageLookupOfAnEmptyFile, GivesTheFallbackAndNoMessage) {
  // Nothing has to be loaded first: a fresh object answers like a file without items.
  const TLanguageFile empty;
  EXPECT_EQ(empty.Translate("MorvaneForm", "HelpMenu.HelpItem", "Help file"), "Help file");
  EXPECT_EQ(empty.FindMessage("WT-SELECT DIRECTORY"), "");
}

}  // namespace
