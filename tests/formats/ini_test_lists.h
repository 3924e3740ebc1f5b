#pragma once
// Lists of lines for the INI tests: build a list from its lines, compare it by its lines.

#include <string>
#include <vector>

#include "formats/ini_string_list.h"

namespace ini_test {

using Lines = std::vector<std::string>;

inline TINIStringList ListOf(const Lines& lines) {
  TINIStringList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// The lines joined with " | ", for failure messages.
inline std::string Show(const Lines& lines) {
  std::string shown;
  for (const std::string& line : lines) shown += (shown.empty() ? "'" : " | '") + line + "'";
  return shown.empty() ? "(no lines)" : shown;
}

}  // namespace ini_test
