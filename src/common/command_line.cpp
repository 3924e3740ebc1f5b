/*
 * Cuts a command line into strings in one left-to-right pass. Split owns the index and both
 * helpers advance it by reference, stopping at the blank that ended their piece or at the end of
 * the line. ProgramName must run first, as Argument reads backslashes differently.
 */
#include "common/command_line.h"

namespace command_line {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program name: no backslash is special there, as a path cannot hold a quote.
std::wstring ProgramName(std::wstring_view line, size_t& at) {
  std::wstring name;
  bool quoted = false;
  for (; at < line.size() && (quoted || !IsBlank(line[at])); ++at) {
    if (line[at] == L'"')
      quoted = !quoted;
    else
      name += line[at];
  }
  return name;
}

// The argument that starts at `at`, which is no blank.
std::wstring Argument(std::wstring_view line, size_t& at) {
  std::wstring arg;
  bool quoted = false;
  while (at < line.size()) {
    size_t backslashes = 0;
    for (; at < line.size() && line[at] == L'\\'; ++at) ++backslashes;
    if (at < line.size() && line[at] == L'"') {
      // Three backslashes and a quote give 3 / 2 = 1 backslash here, and the odd one left makes
      // the quote literal.
      arg.append(backslashes / 2, L'\\');
      if (backslashes % 2 == 1) {
        arg += L'"';
      } else if (quoted && at + 1 < line.size() && line[at + 1] == L'"') {
        arg += L'"';
        ++at;
      } else {
        quoted = !quoted;
      }
      ++at;
      continue;
    }
    arg.append(backslashes, L'\\');
    if (at == line.size() || (!quoted && IsBlank(line[at]))) break;
    arg += line[at++];
  }
  return arg;
}

}  // namespace

std::vector<std::wstring> Split(std::wstring_view line) {
  size_t at = 0;
  std::vector<std::wstring> parts{ProgramName(line, at)};
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    // Tested after the blanks are skipped, so trailing blanks add no empty argument.
    if (at == line.size()) return parts;
    parts.push_back(Argument(line, at));
  }
}

}  // namespace command_line
