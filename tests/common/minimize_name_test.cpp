/*
 * Shortens paths to a given width and compares each result with the exact text expected.
 * MinimizeName takes the measuring function from its caller, so the tests pass simple ones and
 * need no font or screen. One table walks paths through shrinking widths, and a second test shows
 * that the measure, not the character count, decides.
 */
#include "common/minimize_name.h"

#include <gtest/gtest.h>

namespace {

// With one unit for each byte, the widths in the table are plain string lengths.
int OneUnitPerChar(std::string_view text) { return static_cast<int>(text.size()); }

TEST(MinimizeName, CutsLeadingFoldersThenTheDriveButNeverTheName) {
  struct Case {
    const char* path;
    int width;
    const char* shown;
  };
  // The full path is 26 wide. At 25 the first folder gives way to "...", which saves one unit; at
  // 24 the next goes too, leaving 20. At 14 the form with the drive, 15 wide, no longer fits, so
  // the drive goes and 12 remain.
  const Case cases[] = {
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 100, "C:\\aaaa\\bbbb\\cccc\\name.txt"},
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 26, "C:\\aaaa\\bbbb\\cccc\\name.txt"},  // exactly as wide
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 25, "C:\\...\\bbbb\\cccc\\name.txt"},
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 24, "C:\\...\\cccc\\name.txt"},
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 19, "C:\\...\\name.txt"},
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 14, "...\\name.txt"},
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 11, "name.txt"},
      {"C:\\aaaa\\bbbb\\cccc\\name.txt", 2, "name.txt"},
      {"\\aaaa\\bbbb\\name", 14, "\\...\\bbbb\\name"},
      {"\\aaaa\\bbbb\\name", 9, "\\...\\name"},
      {"\\aaaa\\bbbb\\name", 8, "...\\name"},
      {"aaaa\\bbbb\\cccc\\name", 13, "...\\cccc\\name"},
      {"aaaa\\bbbb\\cccc\\name", 7, "name"},
      {"C:aaaa\\bbbb\\name", 10, "C:...\\name"},
      {"C:aaaa\\bbbb\\name", 9, "...\\name"},
      {"C:\\name.txt", 11, "C:\\name.txt"},
      {"C:\\name.txt", 10, "name.txt"},
      {"name.txt", 3, "name.txt"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paths::MinimizeName(c.path, c.width, OneUnitPerChar), c.shown) << c.path << " in " << c.width;
  }
}

TEST(MinimizeName, MeasuresWithTheCallersWidth) {
  // A wide "." makes every shortening with "..." wider than what it replaces.
  const auto wide_dots = [](std::string_view text) {
    int w = 0;
    for (char c : text) w += c == '.' ? 10 : 1;
    return w;
  };
  // The path measures 10, one too many. "C:\...\bb\x" would measure 38 and "...\x" 32, so only the
  // bare name is left.
  EXPECT_EQ(paths::MinimizeName("C:\\aa\\bb\\x", 9, wide_dots), "x");
}

}  // namespace
