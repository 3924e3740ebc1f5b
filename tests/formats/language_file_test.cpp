/*
 * Checks how TLanguageFile takes a plain-text language file apart: the fixed header lines, the
 * free text and settings behind them, and the items found by scanning the rest. The tests build
 * their input from short lists of lines, load it unscrambled and compare the resulting fields,
 * mostly through tables of cases. Where the item scan begins or goes on cannot be read off
 * directly, so cases put an item with a known FormName behind the part under test and look at
 * which item was found. The last tests call ReadItem and Clear themselves.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "formats/language_file.h"

namespace {

// Ends each line with CR LF, the last one too, so results can be joined without losing or doubling
// a break, and an empty list gives an empty string.
std::string Text(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

TLanguageFile LoadPlain(std::string bytes) {
  TLanguageFile file;
  file.LoadFromBuffer(std::move(bytes), /*scrambled=*/false);
  return file;
}

// Ten accepted fixed header lines, so the free-text run starts right after them.
const std::initializer_list<std::string_view> kFullFixedHeader = {":Deutsch", ":by K. Vogel", ":1031", ":1", ":de",
                                                                  ":5", ":6", ":7", ":8", ":9"};

std::string FullHeaderThen(std::initializer_list<std::string_view> more) {
  return Text(kFullFixedHeader) + Text(more);
}

// One input text and what it must load to. Header3 is a flag, true in these cases only where its
// line holds exactly "1".
struct HeaderCase {
  const char* name;
  std::string text;
  std::string language_name, credits, header2;
  bool header3;
  std::string header9, header_text, settings_text;
  // The first item's FormName shows where the item scan began ("" when none was found).
  std::string first_item_form;
};

TEST(LanguageFileHeader, ReadsFixedLinesFreeTextAndWhereTheItemScanStarts) {
  // Blanks are cut from the ends of the joined run, not from each line, so ":  one" and ":  two  "
  // keep the two blanks before "two". The marker counts only with its own blanks, so ":[SETTINGS]"
  // stays free text. The first line without a colon ends the run, as "x" does in the last case.
  const HeaderCase cases[] = {
      {"empty file", "", "", "", "", false, "", "", "", ""},
      {"full header", FullHeaderThen({}), "Deutsch", "by K. Vogel", "1031", true, "9", "", "", ""},
      {"three lines, then an item", Text({":Deutsch", ":by", ":x", "||0100000000000000000000", "Form"}), "Deutsch",
       "by", "x", false, "", "", "", "Form"},
      {"no accepted line: the scan starts at line 0", Text({"||0100000000000000000000", "Form"}), "", "", "",
       false, "", "", "", "Form"},
      {"a line without colon is empty, later lines still count", Text({":Deutsch", "by", ":x"}), "Deutsch", "", "x",
       false, "", "", "", ""},
      {"Header3 \"01\" is false", Text({":a", ":b", ":c", ":01"}), "a", "b", "c", false, "", "", "", ""},
      {"Header3 \" 1\" is false", Text({":a", ":b", ":c", ": 1"}), "a", "b", "c", false, "", "", "", ""},
      {"free text, marker, settings, then the first scanned line",
       FullHeaderThen({": a", ": [SETTINGS] ", ":b=1", "||0100000000000000000000", "Form"}), "Deutsch",
       "by K. Vogel", "1031", true, "9", "a", "b=1", "Form"},
      {"marker without its blanks is free text", FullHeaderThen({":[SETTINGS]", ":b=1"}), "Deutsch", "by K. Vogel",
       "1031", true, "9", "[SETTINGS]\r\nb=1", "", ""},
      {"a second marker is dropped", FullHeaderThen({": [SETTINGS] ", ":a", ": [SETTINGS] ", ":b"}), "Deutsch",
       "by K. Vogel", "1031", true, "9", "", "a\r\nb", ""},
      {"inner lines keep their blanks", FullHeaderThen({":  one", ":  two  "}), "Deutsch", "by K. Vogel", "1031", true,
       "9", "one\r\n  two", "", ""},
      {"the run starts at line 10 even after a gap", Text({":a", "", "", "", "", "", "", "", "", "", ":free", "x"}),
       "a", "", "", false, "", "free", "", ""},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TLanguageFile file = LoadPlain(c.text);
    EXPECT_EQ(file.LanguageName, c.language_name);
    EXPECT_EQ(file.Credits, c.credits);
    EXPECT_EQ(file.Header2, c.header2);
    EXPECT_EQ(file.Header3, c.header3);
    EXPECT_EQ(file.Header9, c.header9);
    EXPECT_EQ(file.HeaderText, c.header_text);
    EXPECT_EQ(file.SettingsText, c.settings_text);
    // Several cases load no item, so Count() has to be asked before Items(0).
    EXPECT_EQ(file.Count() > 0 ? file.Items(0).FormName : "", c.first_item_form);
  }
}

TEST(LanguageFileHeader, ReadsEveryFixedFieldFromItsOwnLine) {
  const TLanguageFile file = LoadPlain(FullHeaderThen({}));
  EXPECT_EQ(file.Header4, "de");
  EXPECT_EQ(file.Header5, "5");
  EXPECT_EQ(file.Header6, "6");
  EXPECT_EQ(file.Header7, "7");
  EXPECT_EQ(file.Header8, "8");
}

using Fields = std::vector<std::string>;

// Copies the views into strings, so the result compares directly with a Fields list and does not
// depend on the item staying alive.
Fields FieldStrings(const TTranslateItem& item) {
  const auto views = FieldsOf(item);
  return {views.begin(), views.end()};
}

// Fields listed from field 1 on; the rest are empty.
Fields Leading(std::initializer_list<std::string> leading) {
  Fields fields(leading);
  // An item has eleven fields; padding to that size makes a comparison also prove that the unnamed
  // ones are empty.
  fields.resize(11);
  return fields;
}

struct ItemCase {
  const char* name;
  std::string text;  // starts with the item line, after a full fixed header
  Fields first;
  // The FormName of the item after it, showing which line the scan examined next.
  std::string next_form;
};

// An item taking one line for its FormName, to mark where the scan goes on.
const std::string kNext = Text({"||0100000000000000000000", "next"});

TEST(LanguageFileItems, ReadFieldsByTheirLineCounts) {
  // An item line is two bars and then two characters for each count. With 01 05 01, field 2 asks
  // for five lines; only x and y are left, so it gets both with a break after each, and field 3
  // gets nothing. In the blank-led case " 1", "$1" and "x1" each count as one, "-1" takes no line,
  // and the closing 01 fills field 11.
  const ItemCase cases[] = {
      {"one line for field 1", Text({"||0100000000000000000000", "F"}) + kNext, Leading({"F"}), "next"},
      {"eleven zero counts take no lines", Text({"||0000000000000000000000"}) + kNext, Leading({}), "next"},
      {"every field", Text({"||0101010101010101010101", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}),
       Fields{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, ""},
      {"leading empty line is lost", Text({"||0200000000000000000000", "", "a"}) + kNext, Leading({"a"}), "next"},
      {"inner empty line keeps its break", Text({"||0300000000000000000000", "a", "", "b"}) + kNext,
       Leading({"a\r\n\r\nb"}), "next"},
      {"trailing empty line keeps its break", Text({"||0200000000000000000000", "a", ""}) + kNext,
       Leading({"a\r\n"}), "next"},
      {"field 2 equal to field 1 is emptied", Text({"||0101010000000000000000", "Form", "Form", "C"}),
       Leading({"Form", "", "C"}), ""},
      {"field 2 differing in case stays", Text({"||0101000000000000000000", "Form", "FORM"}),
       Leading({"Form", "FORM"}), ""},
      {"a count that is no number ends the item", Text({"||0101ab01010101010101", "f", "t", "stray"}) + kNext,
       Leading({"f", "t"}), "next"},
      {"blank-led, hex and negative counts", Text({"||01 1$1x1-1000000000001", "f", "t", "c", "k", "m"}),
       Leading({"f", "t", "c", "k", "", "", "", "", "", "", "m"}), ""},
      {"field lines are verbatim", Text({"||0200000000000000000000", "||0100000000000000000000", ":x"}) + kNext,
       Leading({"||0100000000000000000000\r\n:x"}), "next"},
      {"characters after the counts are ignored", Text({"||0100000000000000000000 trailing 01", "F"}) + kNext,
       Leading({"F"}), "next"},
      {"a short item line reads the counts it has", Text({"||01", "F"}) + kNext, Leading({"F"}), "next"},
      {"an odd last count character converts alone", Text({"||011", "F", "T"}) + kNext, Leading({"F", "T"}), "next"},
      {"running out of lines keeps one break", Text({"||0105010000000000000000", "f", "x", "y"}),
       Leading({"f", "x\r\ny\r\n"}), ""},
      {"running out before any text adds no break", Text({"||0101000000000000000000", "f"}), Leading({"f"}), ""},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Behind a full header no field line can pass for a header line.
    const TLanguageFile file = LoadPlain(Text(kFullFixedHeader) + c.text);
    // Fatal, because Items(0) below needs an item to be there.
    ASSERT_GE(file.Count(), 1);
    EXPECT_EQ(FieldStrings(file.Items(0)), c.first);
    EXPECT_EQ(file.Count() > 1 ? file.Items(1).FormName : "", c.next_form);
  }
}

// Long runs of items whose fields take up to 99 lines each, so that items lie across every
// point where the loader moves on through the text.
TEST(LanguageFileItems, LongFilesLoadEveryItemWhole) {
  std::string text = Text(kFullFixedHeader);
  std::vector<Fields> expected;
  // The fixed seed gives the same file on each run, and unsigned arithmetic wraps by definition,
  // so the products below cannot overflow.
  uint32_t state = 99;
  for (int n = 0; n < 150; ++n) {
    Fields fields(11);
    std::string item_line = "||";
    std::string field_lines;
    for (size_t f = 0; f < fields.size(); ++f) {
      state = state * 1103515245u + 12345u;
      // Every seventh item takes 99 lines, the most two digits can state, in each of its eleven
      // fields, 1089 lines in all. The other items take 0 to 3 lines a field.
      const int count = n % 7 == 0 ? 99 : static_cast<int>((state >> 16) % 4);
      // A count is two characters wide, so 3 has to be written 03; a single digit would shift the
      // pairs after it.
      item_line += std::string(count < 10 ? "0" : "") + std::to_string(count);
      for (int k = 0; k < count; ++k) {
        // Item, field and line number make each line unique, so a lost or misplaced line shows. It
        // also keeps field 2 from repeating field 1, which would empty it.
        const std::string line = std::to_string(n) + "." + std::to_string(f) + "." + std::to_string(k);
        fields[f] += (k > 0 ? "\r\n" : "") + line;
        field_lines += line + "\r\n";
      }
    }
    text += item_line + "\r\n" + field_lines;
    expected.push_back(fields);
  }
  const TLanguageFile file = LoadPlain(text);
  ASSERT_EQ(file.Count(), 150);
  for (int n = 0; n < 150; ++n) EXPECT_EQ(FieldStrings(file.Items(n)), expected[static_cast<size_t>(n)]) << n;
}

TEST(LanguageFileItems, OnlyLinesStartingWithTwoBarsAreItems) {
  const TLanguageFile file =
      LoadPlain(Text({" ||0100000000000000000000", "skipped", "|", "||0100000000000000000000", "kept"}));
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.Items(0).FormName, "kept");
}

TEST(LanguageFileItems, LinesBreakAtCrLfLoneCrAndLoneLf) {
  // Holds all three kinds of break and a last line without one; the field is joined with CR LF
  // whatever stood between the lines.
  const TLanguageFile file = LoadPlain("||0300000000000000000000\ra\nb\r\nc");
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.Items(0).FormName, "a\r\nb\r\nc");
}

TEST(LanguageFileItems, AZeroByteEndsTheText) {
  // The explicit length 14 keeps the zero byte, at which a plain literal would be cut. The first
  // item gets its line up to that byte, and the item behind it is not found.
  const TLanguageFile file = LoadPlain(Text({":Deutsch", "||0100000000000000000000"}) +
                                       std::string("before\0after\r\n", 14) + Text({"||0100000000000000000000", "lost"}));
  EXPECT_EQ(file.LanguageName, "Deutsch");
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.Items(0).FormName, "before");
}

TEST(LanguageFileItems, ReadItemLeavesIndexAfterTheFieldLines) {
  const std::vector<std::string_view> lines = {"skip", "||0102", "f", "t1", "t2", "after"};
  TTranslateItem item;
  FieldTexts joined;
  size_t index = 1;
  EXPECT_TRUE(item.ReadItem(lines, index, joined));
  EXPECT_EQ(index, 5u);
  EXPECT_EQ(item.Text2, "t1\r\nt2");
}

TEST(LanguageFile, ClearEmptiesEveryFieldAndTheItems) {
  TLanguageFile file = LoadPlain(FullHeaderThen({":free", ": [SETTINGS] ", ":s", "||01", "F"}));
  // Set by hand so that Clear has something to undo; a field still at its default would pass
  // untouched.
  file.SourceMessages = true;
  file.FileName = "x.lang";
  ASSERT_EQ(file.Count(), 1);
  file.Clear();
  EXPECT_EQ(file.Count(), 0);
  EXPECT_FALSE(file.Header3);
  EXPECT_FALSE(file.SourceMessages);
  for (const std::string* field : {&file.LanguageName, &file.Credits, &file.HeaderText, &file.Header2, &file.SettingsText,
                                   &file.Header4, &file.Header9, &file.FileName})
    EXPECT_EQ(*field, "");
}

}  // namespace
