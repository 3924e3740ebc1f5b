// How langpack finds the core's paths in its lines and shows them in the system's form
// (on Windows the same as the core's), and how it shows a pack's text.
#include "cli/shown_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using cli::TextSource;

std::string N(std::string_view core_path) { return platform::ToNativePath(core_path); }

class ShownTextTest : public testing::Test {
 protected:
  ShownTextTest() {
    io.paths.Core("pack");  // typed relative, as "--pack pack"
    io.paths.Add("C:\\Morvane");
  }
  std::istringstream in;
  std::ostringstream out, err;
  cli::Streams io{in, out, err};
};

TEST_F(ShownTextTest, LinesShowTheKnownPathsAndWhatLiesBelowThem) {
  const std::string data = "pack\\Data\\Deutsch.chm", ide = "C:\\Morvane\\Deutsch";
  const struct {
    std::string line, shown;
  } cases[] = {
      {data, N(data)},                                                 // a progress line
      {"C:\\Morvane\\Templates\\", N("C:\\Morvane\\Templates\\")},       // one of a folder
      {"Copy failed: Cannot open file \"" + data + "\". No such file", "Copy failed: Cannot open file \"" + N(data) + "\". No such file"},
      {"setup.ini: pack\\setup.ini", "setup.ini: " + N("pack\\setup.ini")},
      {"There is no *.lang file in pack\\My Data\\", "There is no *.lang file in " + N("pack\\My Data\\")},
      {"Morvane is running (" + ide + "\\Morvane.exe): close it", "Morvane is running (" + N(ide + "\\Morvane.exe") + "): close it"},
      {"Refused \"" + ide + "\": a link", "Refused \"" + N(ide) + "\": a link"},
      {"Cannot copy \"pack\\a\" to \"" + ide + "\\a\"", "Cannot copy \"" + N("pack\\a") + "\" to \"" + N(ide + "\\a") + "\""},
      // What only looks like a known path stays: lines of setup.ini below the data folder, a
      // word, a longer name.
      {"Refused \"..\\evil.txt\": it leaves", "Refused \"..\\evil.txt\": it leaves"},
      {"Refused \"Templates\\loop\": a link", "Refused \"Templates\\loop\": a link"},
      {"the pack provides no manual", "the pack provides no manual"},
      {"packed\\x and C:\\Morvane2\\x", "packed\\x and C:\\Morvane2\\x"},
      {"Hint: \"Zeile 1\\nZeile 2\"", "Hint: \"Zeile 1\\nZeile 2\""},
  };
  const cli::ShownText shown = cli::ShownText::Out(io);
  for (const auto& c : cases) EXPECT_EQ(shown.Line(c.line, TextSource::Pack), c.shown) << c.line;
  EXPECT_EQ(shown.Path(data), N(data));
}

TEST_F(ShownTextTest, APacksTextMeetsTheReadersEncodingOnlyWhereTheStreamConverts) {
  const std::string line = "Refused \"Gr\xF6\xDF" "e.txt\": in pack\\Data";
  const struct {
    bool terminal, utf8;
    int code_page;
    std::string shown;
  } cases[] = {
      {false, false, 1252, "Refused \"Gr\xF6\xDF" "e.txt\": in " + N("pack\\Data")},  // the bytes as stored
      {true, false, 1252, "Refused \"Gr\xC3\xB6\xC3\x9F" "e.txt\": in " + N("pack\\Data")},
      {false, true, 1252, "Refused \"Gr\xC3\xB6\xC3\x9F" "e.txt\": in " + N("pack\\Data")},
      {true, false, 1251, "Refused \"Gr\xD1\x86\xD0\xAF" "e.txt\": in " + N("pack\\Data")},
  };
  for (const auto& c : cases) {
    io.out_is_terminal = c.terminal;
    io.text = {c.code_page, c.utf8};
    EXPECT_EQ(cli::ShownText::Out(io).Line(line, TextSource::Pack), c.shown) << c.terminal << c.utf8 << c.code_page;
  }
  io.out_is_terminal = false;
  io.err_is_terminal = true;
  io.text = {};
  EXPECT_EQ(cli::ShownText::Err(io).Pack("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(cli::ShownText::Out(io).Pack("\x80"), "\x80");
}

}  // namespace
