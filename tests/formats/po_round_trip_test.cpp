// A language file through its PO file and back: unchanged, every byte comes back; a new
// translation lands in its item's field and moves nothing else; an entry that cannot be
// taken is listed; a character the code page lacks stops the import; an earlier version's
// translations carry over to a new file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/text.h"
#include "formats/po_export.h"
#include "formats/po_import.h"
#include "formats/po_reader.h"
#include "formats/po_writer.h"
#include "formats/translation_coverage.h"

namespace {

// The default is code page 1252, as the messages expected below show.
const code_page::Table& Page(int number = code_page::kDefault) { return *code_page::TableOf(number).value(); }

const std::string kHeader = ":Deutsch\r\n:by K. Vogel\r\n:\r\n:1\r\n: [SETTINGS] \r\n:a=1\r\n";
// A caption, an untranslated caption, a hint whose translation is its multi-line text
// alone, and a message entry.
const std::string kItems =
    "||0100010100010000010000\r\nF\r\nOpen\r\nCaption\r\n&Open\r\n&\xD6" "ffnen\r\n"
    "||0100010100010000000000\r\nF\r\nSave\r\nCaption\r\n&Save\r\n"
    "||0100010100010000000002\r\nF\r\nHint\r\nHint\r\nAuto commit\r\nJede Anweisung\r\nsofort.\r\n"
    "||0100010100010000010000\r\nMessages\r\nMN-SAVE\r\nMessage\r\nSave %s?\r\n%s speichern?\r\n";
// In the item lines, 01 00 01 01 00 01 00 00 01 00 00 gives one line each to fields 1, 3, 4, 6 and
// 9: form, component, kind, source and translation. The hint has 00 in field 9 and 02 in field 11,
// its multi-line text.
const std::string kPlain = kHeader + kItems;

// Skips a character where a CR LF pair begins, which drops the CR; the LF is added on the next
// round. A lone CR stays.
std::string Unix(std::string text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at)
    if (text.substr(at, 2) != "\r\n") out += text[at];
  return out;
}

// Goes through Unix first, so that each CR LF becomes one CR and not two.
std::string Mac(const std::string& text) {
  std::string out = Unix(text);
  for (char& c : out)
    if (c == '\n') c = '\r';
  return out;
}

// Exports a plain language file and reads the written PO text back, so the entries carry real line
// numbers, which the import's messages need. previous is the older file to take translations from,
// or null; notes, when given, is overwritten with the export's remarks.
po::Catalog Exported(const std::string& plain, const TLanguageFile* previous = nullptr,
                     std::vector<std::string>* notes = nullptr) {
  TLanguageFile file;
  file.LoadFromBuffer(plain, false);
  const PoExport exported = ExportPo(file, Page(), {"Deutsch.lang", "de", "2027-01-03 12:00+0000", "test"}, previous);
  if (notes) *notes = exported.notes;
  // Through its text, as a PO file reaches the import.
  auto read = po::ReadCatalog(po::WriteCatalog(exported.catalog), "de.po");
  EXPECT_TRUE(read.ok()) << read.message();
  return read.ok() ? std::move(read).value() : po::Catalog{};
}

// Gives the first entry with this context as a pointer into the catalog, which adding entries can
// invalidate. When there is none, the test is marked failed and a shared blank entry is returned,
// so that callers can dereference the result without a check.
po::Entry* EntryOf(po::Catalog& catalog, std::string_view context) {
  for (po::Entry& entry : catalog.entries)
    if (entry.context == context) return &entry;
  ADD_FAILURE() << "no entry " << context;
  static po::Entry none;
  return &none;
}

// Runs the import and expects it to succeed as a whole. Entries it could not take do not make it
// fail; they are listed in left_out, which the tests check themselves.
PoImport Imported(const std::string& plain, const po::Catalog& catalog, bool fuzzy = false) {
  auto imported = ImportPo(plain, catalog, "de.po", Page(), fuzzy);
  EXPECT_TRUE(imported.ok()) << imported.message();
  return imported.ok() ? std::move(imported).value() : PoImport{};
}

TEST(PoRoundTrip, AnUnchangedPoFileGivesTheLanguageFileBackByteForByte) {
  // Items whose bytes could not be rebuilt from the PO text. The first one's three translation
  // lines start with two empty ones, which loading loses, and others spell their counts unusually.
  // They come back only if the import leaves the bytes of an unchanged entry alone instead of
  // writing the item anew.
  const std::string odd_items =
      "||0100010100010000030000\r\nF\r\nLost\r\nCaption\r\nSource\r\n\r\n\r\nLeading lines lost\r\n"  // empty lines first
      "||01 0 10 1 0 1 0 0x10 0\r\nF\r\nBlank\r\nCaption\r\nSource\r\nCounts of every spelling\r\n"
      "||0100010100010000ab0000\r\nF\r\nBad\r\nCaption\r\nSource\r\n"  // a count that is no number
      "||0100010100010000010000\r\nF\x81\r\nX\r\nCaption\r\nA\r\nB\r\n"  // 0x81 is undefined in 1252,
      "||0100010100010000010000\r\nF\x8D\r\nX\r\nCaption\r\nA\r\nB\r\n"  // as is 0x8D: both read U+FFFD
      "||0100010100010000010000\r\nF\r\nOpen\r\nCaption\r\nRepeated\r\nWiederholt\r\n"
      "||0100010100010000010000\r\nF\r\nTrailing\r\nCaption\r\nSource\r\nTranslation\r\n\r\n";
  // Beyond the three kinds of line end, these cases cover a last line without a break, an item
  // that asks for three lines where one is left, and bytes behind a zero byte. Loading stops at
  // that byte, but the import still has to carry over what follows it.
  const std::string cases[] = {
      kPlain,
      Unix(kPlain),
      Mac(kPlain),
      kPlain.substr(0, kPlain.size() - 2),                 // no final line break
      kPlain + odd_items,
      kPlain + "||0100010100010000030000\r\nF\r\nEnd\r\nCaption\r\nSource\r\nRuns out",  // past the end
      kPlain + std::string("\0after the end\r\n||0100", 23),
      "",
  };
  for (const std::string& plain : cases) {
    const PoImport imported = Imported(plain, Exported(plain));
    EXPECT_EQ(imported.text, plain) << plain;
    EXPECT_TRUE(imported.left_out.empty()) << plain;
  }
}

TEST(PoRoundTrip, ANewTranslationLandsInItsFieldAndMovesNothingElse) {
  struct Case {
    const char* what;
    std::string plain;
    std::string context;
    std::string translation;
    std::string expected;
  };
  // Exactly the bytes of the F.Save item in kItems, so that find() can cut the list before and
  // after it.
  const std::string save = "||0100010100010000000000\r\nF\r\nSave\r\nCaption\r\n&Save\r\n";
  // Each expected text differs from its input in one count and the lines it covers. For F.Save the
  // ninth count goes from 00 to 01 and one line is inserted behind the source. F.Hint changes its
  // eleventh count from 02 to 01, since its translation lives in the multi-line text. New lines
  // take the file's own line ends, and a file without a final break still ends without one. F.Lost
  // goes from 03 to 01, as its two empty lines are replaced along with the old text.
  const Case cases[] = {
      {"an untranslated item", kPlain, "F.Save", "&Speichern",
       kHeader + kItems.substr(0, kItems.find(save)) + "||0100010100010000010000\r\nF\r\nSave\r\nCaption\r\n&Save\r\n&Speichern\r\n" +
           kItems.substr(kItems.find(save) + save.size())},
      {"a translation of two lines", kPlain, "F.Open", "\xC3\x96" "ffnen\n(neu)",
       text::StringReplace(kPlain, "||0100010100010000010000\r\nF\r\nOpen\r\nCaption\r\n&Open\r\n&\xD6" "ffnen\r\n",
                           "||0100010100010000020000\r\nF\r\nOpen\r\nCaption\r\n&Open\r\n\xD6" "ffnen\r\n(neu)\r\n")},
      {"a multi-line text", kPlain, "F.Hint", "Sofort festschreiben.",
       text::StringReplace(kPlain, "0000000002\r\nF\r\nHint\r\nHint\r\nAuto commit\r\nJede Anweisung\r\nsofort.\r\n",
                           "0000000001\r\nF\r\nHint\r\nHint\r\nAuto commit\r\nSofort festschreiben.\r\n")},
      {"a file of LF line ends", Unix(kPlain), "F.Save", "&Speichern\n",
       text::StringReplace(Unix(kPlain), "||0100010100010000000000\nF\nSave\nCaption\n&Save\n",
                           "||0100010100010000020000\nF\nSave\nCaption\n&Save\n&Speichern\n\n")},
      {"the last line, without a break", kHeader + save.substr(0, save.size() - 2), "F.Save", "a\nb",
       kHeader + "||0100010100010000020000\r\nF\r\nSave\r\nCaption\r\n&Save\r\na\r\nb"},
      {"lines an item lost", kPlain + "||0100010100010000030000\r\nF\r\nLost\r\nCaption\r\nSource\r\n\r\n\r\nOld\r\n",
       "F.Lost", "Neu", kPlain + "||0100010100010000010000\r\nF\r\nLost\r\nCaption\r\nSource\r\nNeu\r\n"},
  };
  for (const Case& c : cases) {
    po::Catalog catalog = Exported(c.plain);
    // The entry is edited in UTF-8, while the expected bytes are in the code page: C3 96 in the PO
    // file becomes D6 in the language file.
    EntryOf(catalog, c.context)->str = c.translation;
    const PoImport imported = Imported(c.plain, catalog);
    EXPECT_EQ(imported.text, c.expected) << c.what;
    EXPECT_TRUE(imported.left_out.empty()) << c.what;
    // The count shows that the entries left as exported were not counted as changes.
    EXPECT_EQ(imported.changed, 1u) << c.what;
  }
}

TEST(PoRoundTrip, AnEntryThatCannotBeTakenIsListedAndLeftOut) {
  struct Case {
    const char* what;
    // Makes one change to a fresh export; everything else in the catalog stays importable, so
    // exactly one entry may be listed.
    std::function<void(po::Catalog&)> edit;
    std::string listed;
  };
  // The translation has its line, but the multi-line text asks for two where only "Runs out" is
  // left. Unchanged, such an item passes; a new translation for it is refused.
  const std::string runs_out = "||0100010100010000010002\r\nF\r\nEnd\r\nCaption\r\nSource\r\nOld\r\nRuns out";
  const Case cases[] = {
      {"an unknown context", [](po::Catalog& c) { *EntryOf(c, "F.Open")->context = "F.Gone"; },
       "msgctxt \"F.Gone\": no item of the language file has this context"},
      {"a changed source", [](po::Catalog& c) { EntryOf(c, "F.Open")->id = "&Open..."; },
       "msgctxt \"F.Open\": its msgid is no longer the item's source text"},
      {"a fuzzy entry", [](po::Catalog& c) { EntryOf(c, "F.Open")->fuzzy = true, EntryOf(c, "F.Open")->str = "x"; },
       "msgctxt \"F.Open\": fuzzy (--fuzzy takes it)"},
      {"a leading line break", [](po::Catalog& c) { EntryOf(c, "F.Open")->str = "\nx"; },
       "msgctxt \"F.Open\": the translation begins with a line break, which an item loses"},
      {"a hundred lines", [](po::Catalog& c) {
         // One line and 99 more make 100, one above the largest count that two digits can state.
         std::string lines = "x";
         for (int i = 0; i < 99; ++i) lines += "\nx";
         EntryOf(c, "F.Open")->str = lines;
       },
       "msgctxt \"F.Open\": the translation has more than 99 lines, which an item cannot hold"},
      {"an item past the end", [](po::Catalog& c) { EntryOf(c, "F.End")->str = "Neu"; },
       "msgctxt \"F.End\": the item runs past the end of the language file"},
      {"a second entry", [](po::Catalog& c) { c.entries.push_back(*EntryOf(c, "F.Open")); },
       "msgctxt \"F.Open\": a second entry for this context (the first is on line "},
      {"no context", [](po::Catalog& c) { EntryOf(c, "F.Open")->context.reset(); },
       "msgid \"&Open\": no msgctxt, which names the item"},
      {"plural forms", [](po::Catalog& c) { EntryOf(c, "F.Open")->plural = true; },
       "msgctxt \"F.Open\": plural forms, which a language file does not have"},
  };
  const std::string plain = kPlain + runs_out;
  for (const Case& c : cases) {
    po::Catalog catalog = Exported(plain);
    c.edit(catalog);
    const PoImport imported = Imported(plain, catalog);
    ASSERT_EQ(imported.left_out.size(), 1u) << c.what;
    EXPECT_TRUE(imported.left_out[0].starts_with("de.po, line ")) << imported.left_out[0];
    // Only part of the message is compared, as the line number in front of it depends on the
    // export.
    EXPECT_NE(imported.left_out[0].find(c.listed), std::string::npos) << imported.left_out[0];
    // The single edit was left out, so the language file has to come back as it was.
    EXPECT_EQ(imported.text, plain) << c.what;
  }
  // An item among the first lines, which the header takes its fields from by their number:
  // new lines there would change what the header reads.
  const std::string early = ":Deutsch\r\n" + kItems;
  po::Catalog early_catalog = Exported(early);
  EntryOf(early_catalog, "F.Open")->str = "Neu\nzwei";
  const PoImport moved = Imported(early, early_catalog);
  ASSERT_EQ(moved.left_out.size(), 1u);
  EXPECT_NE(moved.left_out[0].find("msgctxt \"F.Open\": the item stands among the lines the language file's header is read from"),
            std::string::npos)
      << moved.left_out[0];
  EXPECT_EQ(moved.text, early);
  // --fuzzy takes a fuzzy entry.
  po::Catalog catalog = Exported(kPlain);
  // The same entry is imported twice: without the flag it is listed and left out, with it the
  // translation is written behind its source.
  EntryOf(catalog, "F.Save")->fuzzy = true;
  EntryOf(catalog, "F.Save")->str = "&Speichern";
  EXPECT_EQ(Imported(kPlain, catalog).left_out.size(), 1u);
  EXPECT_NE(Imported(kPlain, catalog, /*fuzzy=*/true).text.find("&Save\r\n&Speichern\r\n"), std::string::npos);
}

TEST(PoRoundTrip, ACharacterTheCodePageLacksStopsTheImportNamingItsLine) {
  po::Catalog catalog = Exported(kPlain);
  EntryOf(catalog, "F.Open")->str = "Oeffnen\nmit \xE8\xBF\x90";  // U+8FD0 on the second line
  EntryOf(catalog, "F.Save")->str = "&Speichern";
  // Kept as text, because the expected line number is counted in it below.
  const std::string po_text = po::WriteCatalog(catalog);
  const auto read = po::ReadCatalog(po_text, "de.po");
  ASSERT_TRUE(read.ok());
  const auto imported = ImportPo(kPlain, read.value(), "de.po", Page(), false);
  ASSERT_FALSE(imported.ok());
  // The writer puts each line of a msgstr on a line of its own, so the character's line is one
  // more than the number of line ends before "mit ". Reporting the line of the msgstr keyword
  // instead would fail here.
  const size_t line = 1 + static_cast<size_t>(std::count(po_text.begin(), po_text.begin() + po_text.find("mit "), '\n'));
  EXPECT_EQ(imported.message(), "de.po, line " + std::to_string(line) + ": U+8FD0 is not in code page 1252");
  // The same character is one of code page 936's.
  EXPECT_TRUE(ImportPo(kPlain, read.value(), "de.po", Page(936), false).ok());

  // Put straight into the catalog, with an explicit length to keep the zero byte. Such a byte
  // would end the text when the language file is loaded again.
  EntryOf(catalog, "F.Open")->str = std::string("a\0b", 3);
  EXPECT_NE(ImportPo(kPlain, catalog, "de.po", Page(), false).message().find("a zero byte"), std::string::npos);

  // F.Open still holds the zero byte, yet the charset is what gets reported, so the header has to
  // be checked before the entries.
  catalog.entries[0].str = "Content-Type: text/plain; charset=ISO-8859-1\n";
  EXPECT_EQ(ImportPo(kPlain, catalog, "de.po", Page(), false).message(),
            "de.po: its charset is ISO-8859-1; langpack reads PO files in UTF-8 (msgconv --to-code=UTF-8 converts one)");
}

TEST(PoRoundTrip, ATranslationThatDiffersFromItsSourceInAFinalLineBreakIsExportedFuzzy) {
  // The sixth count is 02, so the source is "Two" and an empty line, which reads as "Two" with a
  // break at the end, while the translation "Zwei" has none.
  const std::string plain = kHeader + "||0100010100020000010000\r\nF\r\nA\r\nCaption\r\nTwo\r\n\r\nZwei\r\n";
  std::vector<std::string> notes;
  po::Catalog catalog = Exported(plain, nullptr, &notes);
  EXPECT_TRUE(EntryOf(catalog, "F.A")->fuzzy);
  EXPECT_EQ(EntryOf(catalog, "F.A")->id, "Two\n");
  EXPECT_EQ(notes, std::vector<std::string>{"F.A: the source text and its translation differ in a line break at the "
                                            "end; exported fuzzy, since gettext takes no such entry"});
  // Fuzzy entries are not asked for here, yet nothing is listed: an entry whose text still equals
  // the item's own needs no import, so the flag set by the export does no harm.
  const PoImport imported = Imported(plain, catalog);
  EXPECT_EQ(imported.text, plain);
  EXPECT_TRUE(imported.left_out.empty());
}

TEST(PoRoundTrip, APreviousVersionsTranslationsCarryOverToANewFile) {
  // Each item stands for one outcome: A keeps its source, B has a new one, Gone is missing from
  // the new file, and M has its translation in the multi-line text only. The new file adds New and
  // has no translations at all.
  const std::string old_plain =
      kHeader +
      "||0100010100010000010000\r\nF\r\nA\r\nCaption\r\nOpen\r\n\xD6" "ffnen\r\n"
      "||0100010100010000010000\r\nF\r\nB\r\nCaption\r\nSave\r\nSpeichern\r\n"
      "||0100010100010000010000\r\nF\r\nGone\r\nCaption\r\nOld\r\nAlt\r\n"
      "||0100010100010000000002\r\nF\r\nM\r\nHint\r\nMulti\r\nZeile 1\r\nZeile 2\r\n";
  const std::string new_plain =
      kHeader +
      "||0100010100010000000000\r\nF\r\nA\r\nCaption\r\nOpen\r\n"
      "||0100010100010000000000\r\nF\r\nB\r\nCaption\r\nSave as\r\n"
      "||0100010100010000000000\r\nF\r\nNew\r\nCaption\r\nBrand new\r\n"
      "||0100010100010000000000\r\nF\r\nM\r\nHint\r\nMulti\r\n";
  TLanguageFile old_file;
  old_file.LoadFromBuffer(old_plain, false);
  TLanguageFile new_file;
  new_file.LoadFromBuffer(new_plain, false);
  const PoExport update = ExportPo(new_file, Page(), {"Deutsch.lang", "de", "", ""}, &old_file);
  // A and M count as unchanged, B as changed and New as added. Gone is counted apart, as it
  // belongs to the old file alone.
  EXPECT_EQ(update.unchanged, 2u);
  EXPECT_EQ(update.changed, 1u);
  EXPECT_EQ(update.added, 1u);
  EXPECT_EQ(update.gone, 1u);
  EXPECT_EQ(update.notes, std::vector<std::string>{"F.Gone: gone from the new file; kept as an obsolete entry"});

  const auto read = po::ReadCatalog(po::WriteCatalog(update.catalog), "de.po");
  ASSERT_TRUE(read.ok()) << read.message();
  po::Catalog catalog = read.value();
  const po::Entry& kept = *EntryOf(catalog, "F.A");
  EXPECT_EQ(kept.str, "\xC3\x96" "ffnen");
  EXPECT_FALSE(kept.fuzzy);
  const po::Entry& changed = *EntryOf(catalog, "F.B");
  EXPECT_EQ(changed.str, "Speichern");
  // The old translation is kept as a proposal only: the entry is fuzzy, and previous_id holds the
  // source it was made for, so a translator can see what changed.
  EXPECT_TRUE(changed.fuzzy);
  EXPECT_EQ(changed.previous_id, "Save");
  EXPECT_EQ(EntryOf(catalog, "F.New")->str, "");
  EXPECT_EQ(EntryOf(catalog, "F.M")->str, "Zeile 1\nZeile 2");
  const po::Entry& gone = *EntryOf(catalog, "F.Gone");
  EXPECT_TRUE(gone.obsolete);
  EXPECT_EQ(gone.str, "Alt");

  // Finished in an editor (the fuzzy entry reviewed), the PO imports into the new file, the
  // multi-line text into the field it came from.
  EntryOf(catalog, "F.B")->fuzzy = false;
  // Clearing the flag is as necessary as the new text, since the import would otherwise leave the
  // entry out.
  EntryOf(catalog, "F.B")->str = "Speichern unter";
  const PoImport imported = Imported(new_plain, catalog);
  // Neither the obsolete F.Gone, which has no item in the new file, nor the still empty F.New is
  // listed as left out.
  EXPECT_TRUE(imported.left_out.empty());
  TLanguageFile translated;
  translated.LoadFromBuffer(imported.text, false);
  EXPECT_EQ(translated.Translate("F", "A", ""), "\xD6" "ffnen");
  EXPECT_EQ(translated.Translate("F", "B", ""), "Speichern unter");
  // An item without a translation gives back the caller's default.
  EXPECT_EQ(translated.Translate("F", "New", "none"), "none");
  // In the new file both fields of M have the count 00, so the item itself does not tell where its
  // text belongs; the choice has to come through the PO file.
  EXPECT_EQ(translated.FindItem("F", "M")->MultiLineText, "Zeile 1\r\nZeile 2");
  EXPECT_EQ(translated.FindItem("F", "M")->Translation, "");
}

TEST(TranslationCoverage, CountsTheItemsWithATextByWhetherAndHowTheyAreTranslated) {
  TLanguageFile file;
  file.LoadFromBuffer(kPlain + "||0100010100010000010000\r\nF\r\nOK\r\nCaption\r\nOK\r\nOK\r\n"
                               "||0100010000000000000000\r\nF\r\nEmpty\r\nCaption\r\n", false);
  // Five items have a source text: Open, the hint and the message are translated, Save is not, and
  // OK has a translation equal to its source. Empty has no source and is not counted, so the three
  // groups add up to the total, 3 + 1 + 1 = 5.
  const TranslationCoverage coverage = CoverageOf(file);
  EXPECT_EQ(coverage.items, 5u);
  EXPECT_EQ(coverage.translated, 3u);  // the multi-line text counts
  EXPECT_EQ(coverage.untranslated, 1u);
  EXPECT_EQ(coverage.equal_to_source, 1u);
}

}  // namespace
