/*
 * Pins down how the text of an item is split into a mode and lines, and which lines are refused
 * because they would leave their folder. One table feeds whole values to ParseItemSpec; two plain
 * tests look at the prefix it keeps and at the text FolderListSpec prepares for it. A second table
 * feeds single lines to EscapeReason, which answers with an empty string for a path that stays
 * inside and with a reason otherwise. The cases share no state, so a new rule needs just a new
 * row.
 */
#include "install/pack/item_grammar.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct GrammarCase {
  const char* text;
  bool folder_mode;
  Lines lines;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of GrammarCase; without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ItemGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(ItemGrammar, SplitsPrefixModeAndLines) {
  const ItemSpec spec = ParseItemSpec(GetParam().text);
  EXPECT_EQ(spec.folder_mode, GetParam().folder_mode);
  EXPECT_EQ(spec.lines, GetParam().lines);
}

// The first "=" of the whole value ends the prefix, even when it stands on a later line. In
// "a.txt\r\nDIR=c" the prefix is therefore "a.txt\r\nDIR", which is not DIR, and c is taken as a
// file. With no "=" at all the whole text is lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemGrammar,
    testing::Values(GrammarCase{"", false, {}},                                   //
                    GrammarCase{"DIR=", true, {}},                                 //
                    GrammarCase{"dir = Templates", true, {"Templates"}},           // prefix trimmed, upper-cased
                    GrammarCase{"Directory=A\nB", true, {"A", "B"}},               // the mode holds for every line
                    GrammarCase{"DIRECTORY=A\r\n\r\n B \r", true, {"A", "B"}},     //
                    GrammarCase{"FILE=x.txt", false, {"x.txt"}},                   // any other prefix: files
                    GrammarCase{"=x.txt", false, {"x.txt"}},                       // an empty prefix too
                    GrammarCase{"DIRS=x", false, {"x"}},                           //
                    GrammarCase{"a.txt\nb=c.txt", false, {"c.txt"}},               // a.txt falls into the prefix
                    GrammarCase{"a.txt\r\nDIR=c", false, {"c"}},                   // so does the whole first line
                    GrammarCase{"DIR=a=b\nc", true, {"a=b", "c"}},                 // later "=" belong to the path
                    GrammarCase{" \t\n  a.txt \t\n\t\n", false, {"a.txt"}},        // blank lines skipped, lines trimmed
                    GrammarCase{"sub\\x.txt\ny.txt", false, {"sub\\x.txt", "y.txt"}}));

// Trimming and upper-casing serve the choice of the mode alone; the prefix itself keeps its
// blanks, case and line breaks. The table above is registered as Cases/ItemGrammar, so plain tests
// can use the same suite name without mixing fixtures.
TEST(ItemGrammar, KeepsTheKindPrefixAsWritten) {
  EXPECT_EQ(ParseItemSpec("a.txt\r\nb=c.txt").kind_prefix, "a.txt\r\nb");
  EXPECT_EQ(ParseItemSpec(" dir =x").kind_prefix, " dir ");
  EXPECT_EQ(ParseItemSpec("x.txt").kind_prefix, "");
}

// Parsed as it stands, this value would split at its own "=" and give file mode with the single
// line X. The folder prefix put in front brings an earlier "=", so the later one stays part of the
// line DIR=X.
TEST(ItemGrammar, AFolderListPutsItsPrefixBeforeTheWholeValue) {
  const ItemSpec spec = ParseItemSpec(FolderListSpec("Templates\r\nDIR=X"));
  EXPECT_TRUE(spec.folder_mode);
  EXPECT_EQ(spec.lines, (Lines{"Templates", "DIR=X"}));
}

struct EscapeCase {
  const char* line;
  const char* reason;  // a fragment of the reason; empty when the line stays inside
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class LeavingTheFolder : public testing::TestWithParam<EscapeCase> {};

TEST_P(LeavingTheFolder, IsRefusedWithItsReason) {
  const std::string reason = EscapeReason(GetParam().line);
  // An empty expectation needs its own branch: find("") succeeds at position 0 of any string, so
  // the check below would let a refusal pass.
  if (*GetParam().reason == '\0')
    EXPECT_EQ(reason, "");
  else
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
}

// The rows sit on both sides of each rule. One letter before the colon makes a drive, two make a
// stream. "sub/../x" would end up inside the folder and is refused all the same, so components
// count, not the resolved path. A device name is compared up to the first dot: "LPT9.tar.gz" gives
// LPT9, while "com10" has a digit too many and "x.con" has the name in its extension.
INSTANTIATE_TEST_SUITE_P(Cases, LeavingTheFolder,
                         testing::Values(EscapeCase{"a.txt", ""},                 //
                                         EscapeCase{"sub\\x.txt", ""},            //
                                         EscapeCase{".\\a.txt", ""},              // "." stays where it is
                                         EscapeCase{"..a.txt", ""},               // dots in a name are no climb
                                         EscapeCase{"a..\\b", ""},                //
                                         EscapeCase{"ab:c", "stream"},            // no drive: a stream of "ab"
                                         EscapeCase{"\\a.txt", "rooted"},         //
                                         EscapeCase{"/etc/passwd", "rooted"},     //
                                         EscapeCase{"C:x.txt", "drive"},          //
                                         EscapeCase{"c:\\x.txt", "drive"},        //
                                         EscapeCase{"..", "\"..\""},              //
                                         EscapeCase{"..\\secret.txt", "\"..\""},  //
                                         EscapeCase{"sub\\..\\..\\x", "\"..\""},  //
                                         EscapeCase{"sub/../x", "\"..\""},        //
                                         EscapeCase{"sub\\.. \\x", "\"..\""},     // Windows drops the blank
                                         EscapeCase{"...\\x", "\"..\""},         //
                                         EscapeCase{"CON", "device"},             //
                                         EscapeCase{"nul.txt", "device"},         // with an extension
                                         EscapeCase{"sub\\Aux\\x.txt", "device"},  // in any component
                                         EscapeCase{"prn .log", "device"},        // Windows drops the blank
                                         EscapeCase{"com1", "device"},            //
                                         EscapeCase{"LPT9.tar.gz", "device"},     //
                                         EscapeCase{"COM\xB9", "device"},         // superscript one
                                         EscapeCase{"conout$", "device"},         //
                                         EscapeCase{"console.txt", ""},           // only whole names
                                         EscapeCase{"com10", ""},                 //
                                         EscapeCase{"LPT", ""},                   //
                                         EscapeCase{"x.con", ""}));

}  // namespace
