// How page 4 shows a line in a width: a whole path gives way in the middle, a sentence
// stays as it is.

#include "app/controls/progress_line.h"

#include <gtest/gtest.h>

namespace wizard {
namespace {

// Checks the rules for fitting a progress line into a width. Measuring goes through a function
// that the tests supply, and this one counts each character as one unit, so no font or window is
// needed and every width can be checked by counting characters.
int OneUnitPerChar(std::string_view text) { return static_cast<int>(text.size()); }

TEST(ProgressLine, OnlyAWholePathGivesWay) {
  struct Case {
    const char* line;
    // In units of one character: "C:\...\Deutsch\help.chm" is 23 long and fits in 24, while
    // keeping "Morvane\" too would need 31. The template folder's short form is exactly 17, so a
    // line that just fills the width counts as fitting.
    int width;
    const char* shown;
  } cases[] = {
      {"C:\\Program Files\\Morvane\\Deutsch\\help.chm", 100, "C:\\Program Files\\Morvane\\Deutsch\\help.chm"},
      {"C:\\Program Files\\Morvane\\Deutsch\\help.chm", 24, "C:\\...\\Deutsch\\help.chm"},
      {"\\\\server\\share\\Morvane\\help.chm", 20, "\\...\\help.chm"},
      {"C:\\Morvane\\Templates\\", 17, "C:\\...\\Templates\\"},
      // Sentences about paths keep every word; the text scrolls to them.
      {"Copy failed: Cannot open file C:\\Pack\\Data\\help.chm", 10,
       "Copy failed: Cannot open file C:\\Pack\\Data\\help.chm"},
      {"Refused \"..\\evil.txt\": a \"..\" component would leave the folder", 10,
       "Refused \"..\\evil.txt\": a \"..\" component would leave the folder"},
      {"Install cancelled: 3 files copied before the stop; no preference set was changed.", 10,
       "Install cancelled: 3 files copied before the stop; no preference set was changed."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, ShownLine(c.line, c.width, OneUnitPerChar)) << c.line;
}

TEST(ProgressLine, TheNarrowestWidthOfAPathIsItsName) {
  // Only "help.chm" counts, 8 characters.
  EXPECT_EQ(8, NarrowestWidth("C:\\Morvane\\Deutsch\\help.chm", OneUnitPerChar));
  // A sentence cannot shrink, so its narrowest width is its full 17 characters.
  EXPECT_EQ(17, NarrowestWidth("Copy failed: x.y!", OneUnitPerChar));
}

TEST(ProgressLine, AWholePathHasNoColonOrQuoteAfterItsStart) {
  EXPECT_TRUE(IsWholePath("C:\\a\\b.txt"));
  EXPECT_TRUE(IsWholePath("\\\\server\\share\\b.txt"));
  EXPECT_FALSE(IsWholePath("C:\\a\\b.txt: access denied"));
  EXPECT_FALSE(IsWholePath("Save failed: C:\\a\\b.ini"));
  EXPECT_FALSE(IsWholePath("\"C:\\a\\b.txt\""));
  // A drive without a backslash is not a path yet.
  EXPECT_FALSE(IsWholePath("C:"));
  EXPECT_FALSE(IsWholePath("relative\\b.txt"));
}

}  // namespace
}  // namespace wizard
