#include "common/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SplitsByTheRuntimeRules) {
  const struct {
    const wchar_t* line;
    std::vector<std::wstring> parts;  // the program name first
  } cases[] = {
      {L"", {L""}},
      {L"Setup.exe", {L"Setup.exe"}},
      {L"\"C:\\Program Files\\Setup.exe\" /SILENT", {L"C:\\Program Files\\Setup.exe", L"/SILENT"}},
      // The program name keeps its backslashes, even before a quote.
      {L"C:\\x\\Setup.exe\\ a", {L"C:\\x\\Setup.exe\\", L"a"}},
      {L"\"p q\"r s", {L"p qr", L"s"}},
      {L"p \"a b\" c", {L"p", L"a b", L"c"}},
      {L"p a\"b c\"d", {L"p", L"ab cd"}},
      // Backslashes are themselves unless a quote follows them.
      {L"p a\\\\b \\", {L"p", L"a\\\\b", L"\\"}},
      {L"p a\\\"b", {L"p", L"a\"b"}},
      {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
      {L"p \"a\\\\\\\\\" b", {L"p", L"a\\\\", L"b"}},
      // A folder ended by "\" before the closing quote: the quote is the value's, and
      // quoting runs on to the end of the line.
      {L"p /DIR=\"C:\\x\\\" /SILENT", {L"p", L"/DIR=C:\\x\" /SILENT"}},
      {L"p /DIR=\"C:\\x\\\\\" /SILENT", {L"p", L"/DIR=C:\\x\\", L"/SILENT"}},
      // "" within quotes is a quote, and quoting goes on.
      {L"p \"a\"\"b c\" d", {L"p", L"a\"b c", L"d"}},
      {L"p \"\"\"\"", {L"p", L"\""}},
      // Empty arguments, and quotes never closed.
      {L"p \"\" x \"\"", {L"p", L"", L"x", L""}},
      {L"p \"a b", {L"p", L"a b"}},
      // Tabs separate as blanks do; blanks around and between are no arguments.
      {L"p\ta\t\t b \t", {L"p", L"a", L"b"}},
      {L"p \"a\tb\"", {L"p", L"a\tb"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(command_line::Split(c.line), c.parts) << testing::PrintToString(std::wstring(c.line));
}

}  // namespace
