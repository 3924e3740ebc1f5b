// The PO file's text rules: quoting and C escapes, the entries as gettext's tools and PO
// editors write them, and the errors of a file that does not read.
#include <gtest/gtest.h>

#include <string>

#include "formats/po_reader.h"
#include "formats/po_string.h"
#include "formats/po_writer.h"

namespace {

// Reads under the name de.po, which error messages then carry. A failed read is recorded as a test
// failure and gives an empty catalog, so callers check the number of entries before indexing.
po::Catalog Read(std::string_view text) {
  auto read = po::ReadCatalog(text, "de.po");
  EXPECT_TRUE(read.ok()) << read.message();
  return read.ok() ? std::move(read).value() : po::Catalog{};
}

// The prefix goes on the lines after the first, never on the first itself. A text with a break
// inside opens with an empty part and then has one part for each of its lines, while a break only
// at the end leaves it in a single part.
TEST(PoString, QuotesEscapesAndSplitsAtInnerLineBreaks) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"", "\"\"\n"},
      {"a \"b\" \\c\td", "\"a \\\"b\\\" \\\\c\\td\"\n"},
      {"one line\n", "\"one line\\n\"\n"},
      {"a\nb", "\"\"\n#~ \"a\\n\"\n#~ \"b\"\n"},
      {"a\nb\n", "\"\"\n#~ \"a\\n\"\n#~ \"b\\n\"\n"},
      {"\x01\xC3\xBC", "\"\x01\xC3\xBC\"\n"},  // gettext leaves other bytes as they are
  };
  for (const Case& c : cases) EXPECT_EQ(po::QuotedParts(c.text, "#~ "), c.quoted) << c.text;
}

TEST(PoString, UnquotesCEscapesAndNamesWhatIsWrong) {
  struct Case {
    std::string part;
    std::string text;
    std::string error;
  };
  // An octal escape stops after three digits, so \1234 is \123, the letter S, followed by a plain
  // 4. An escaped quote does not close the part, and only blanks may follow the quote that does.
  const Case cases[] = {
      {R"("a\n\t\r\\\"\'\?")", "a\n\t\r\\\"'?", ""},
      {R"("\a\b\f\v")", "\a\b\f\v", ""},
      {R"("\101\x42\0z")", std::string("AB\0z", 4), ""},
      {R"("\1234")", "S4", ""},  // at most three octal digits
      {"\"ab\"  \t", "ab", ""},
      {R"("ab)", "", "no closing quote"},
      {R"("ab\")", "", "no closing quote"},
      {R"("a\qb")", "", "unknown escape sequence '\\q'"},
      {R"("ab" x)", "", "text after the closing quote"},
  };
  for (const Case& c : cases) {
    const po::Unquoted read = po::Unquote(c.part);
    EXPECT_EQ(read.error, c.error) << c.part;
    // Where an error is expected, the text is left unchecked, so callers should not rely on it.
    if (c.error.empty()) {
      EXPECT_EQ(read.text, c.text) << c.part;
    }
  }
}

TEST(PoReader, ReadsEntriesAsGettextAndPoEditorsWriteThem) {
  // msgcat's wrapping, polib's opening "#" and missing final line end, CR LF line ends,
  // flags, previous sources, obsolete entries and plural forms.
  const po::Catalog catalog = Read(
      "#\r\n"
      "msgid \"\"\r\n"
      "msgstr \"\"\r\n"
      "\"Language: de\\n\"\r\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
      "\r\n"
      "# translator's note\r\n"
      "#. Form: F\r\n"
      "#. Kind: Caption\r\n"
      "#: somewhere.c:1\r\n"
      "#, fuzzy, no-c-format\r\n"
      "#| msgid \"Sav\"\r\n"
      "#| \"e\"\r\n"
      "msgctxt \"F.\"\r\n"
      "  \"Save\"\r\n"
      "msgid \"\"\r\n"
      "\"Save as\\n\"\r\n"
      "\"file\"\r\n"
      "msgstr \"Speichern \"\r\n"
      "\"unter\"\r\n"
      "msgid \"one\"\n"
      "msgid_plural \"many\"\n"
      "msgstr[0] \"eins\"\n"
      "msgstr[1] \"viele\"\n"
      "\n"
      "#~ msgctxt \"F.Gone\"\n"
      "#~ msgid \"Old\"\n"
      "#~ msgstr \"Alt\"\n"
      "#~ \"er\"");
  // The header is entry 0 and the others follow at 1 to 3; the fatal check keeps the indexing
  // below in bounds.
  ASSERT_EQ(catalog.entries.size(), 4u);
  // Field names match in any letter case, and a missing field gives no value rather than an empty
  // one.
  EXPECT_EQ(catalog.HeaderField("language"), "de");
  EXPECT_EQ(catalog.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
  EXPECT_EQ(catalog.HeaderField("Plural-Forms"), std::nullopt);

  const po::Entry& save = catalog.entries[1];
  EXPECT_EQ(save.context, "F.Save");
  EXPECT_EQ(save.id, "Save as\nfile");
  EXPECT_EQ(save.str, "Speichern unter");
  EXPECT_TRUE(save.fuzzy);
  EXPECT_EQ(save.previous_id, "Save");
  // Only the "#." lines land here, not the translator's note or the source reference.
  EXPECT_EQ(save.comments, (std::vector<std::string>{"Form: F", "Kind: Caption"}));
  EXPECT_EQ(save.line, 14u);
  EXPECT_EQ(save.LineOfStr(0), 19u);
  EXPECT_EQ(save.LineOfStr(10), 20u);  // "unter"

  const po::Entry& plural = catalog.entries[2];
  // No empty line separates this entry from the one before, so its msgid alone has to end that
  // one, and context, flag and comments must not carry over.
  EXPECT_FALSE(plural.context);
  EXPECT_TRUE(plural.plural);
  EXPECT_EQ(plural.str, "eins");
  EXPECT_FALSE(plural.fuzzy);
  EXPECT_TRUE(plural.comments.empty());

  const po::Entry& gone = catalog.entries[3];
  EXPECT_TRUE(gone.obsolete);
  EXPECT_EQ(gone.context, "F.Gone");
  // The continuation line has its own "#~" mark and no line end after it.
  EXPECT_EQ(gone.str, "Alter");
}

TEST(PoReader, WhatItWritesReadsBack) {
  po::Catalog catalog;
  catalog.entries.resize(3);
  catalog.entries[0].str = "Language: de\nContent-Type: text/plain; charset=UTF-8\n";
  // The texts hold what the writer must escape or split: inner and final breaks, quotes and a
  // backslash. The obsolete entry below has two-line texts because their continuation lines need
  // the "#~" mark as well.
  po::Entry& entry = catalog.entries[1];
  entry.context = "F.A\nB";
  entry.id = "Two\nlines\n";
  entry.str = "Zwei \"Zeilen\"\n\\\n";
  entry.fuzzy = true;
  entry.previous_id = "Two\nold lines\n";
  entry.comments = {"Form: F", "Field: MultiLineText"};
  po::Entry& gone = catalog.entries[2];
  gone.obsolete = true;
  gone.context = "F.Gone";
  gone.id = "Old\nline";
  gone.str = "Alt\nZeile";
  const po::Catalog read = Read(po::WriteCatalog(catalog));
  ASSERT_EQ(read.entries.size(), 3u);
  // Compared field by field, leaving out line numbers, which mean something only in entries that
  // were read from a text.
  for (size_t i = 0; i < 3; ++i) {
    const po::Entry& a = catalog.entries[i];
    const po::Entry& b = read.entries[i];
    EXPECT_EQ(a.context, b.context) << i;
    EXPECT_EQ(a.id, b.id) << i;
    EXPECT_EQ(a.str, b.str) << i;
    EXPECT_EQ(a.fuzzy, b.fuzzy) << i;
    EXPECT_EQ(a.previous_id, b.previous_id) << i;
    EXPECT_EQ(a.comments, b.comments) << i;
    EXPECT_EQ(a.obsolete, b.obsolete) << i;
  }
}

TEST(PoReader, AFileThatDoesNotReadNamesItsLineAndTheReason) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", "de.po, line 2: no closing quote"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"c\"\n\n", "de.po, line 3: msgid without msgstr"},
      {"msgid \"a\"\nmsgid \"c\"\nmsgstr \"\"\n", "de.po, line 2: a second msgid without msgstr"},
      {"msgid \"a\"\nmsgctxt \"c\"\nmsgstr \"\"\n", "de.po, line 2: msgctxt after msgid"},
      {"msgctxt \"a\"\nmsgctxt \"c\"\n", "de.po, line 2: a second msgctxt"},
      {"msgstr \"b\"\n", "de.po, line 1: msgstr without msgid"},
      {"msgid \"a\"\nmsgstr \"b\"\n\n\"c\"\n", "de.po, line 4: a quoted line that continues nothing"},
      {"msgid \"a\"\nmsgstring \"b\"\n", "de.po, line 2: unknown keyword 'msgstring'"},
      {"msgid \"a\"\nmsgstr\n", "de.po, line 2: msgstr without its quoted text"},
      {"msgid \"a\"\nmsgstr \"b\"\nhello\n", "de.po, line 3: not a line of a PO file: 'hello'"},
      {"msgid \"a\"\nmsgstr \"\xFC\"\n", "de.po, line 2: a byte that is no UTF-8 (langpack reads PO files in UTF-8)"},
  };
  for (const Case& c : cases) {
    const auto read = po::ReadCatalog(c.text, "de.po");
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_EQ(read.message(), c.error) << c.text;
  }
}

}  // namespace
