/*
 * Decides by text alone whether a path stays in a folder: the folder's prefix is matched first,
 * then the remaining components are walked with a depth count, and the last one is tested as a
 * device name.
 */
#include "path_scope.h"

#include <algorithm>
#include <string>

#include "common/paths.h"
#include "common/text.h"

namespace {

std::string_view WithoutTrailingDotsAndBlanks(std::string_view component) {
  while (!component.empty() && (component.back() == '.' || component.back() == ' ')) component.remove_suffix(1);
  return component;
}

// The name ends at the first dot or colon and loses trailing blanks, so "nul.txt" and "con .txt"
// both count.
bool IsDevice(std::string_view component) {
  std::string name = text::UpperCase(component.substr(0, component.find_first_of(".:")));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$")
    return true;
  const bool numbered = name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT"));
  // Unsigned, because a signed char above 0x7F would be negative and never equal 0xB9.
  const unsigned char digit = numbered ? static_cast<unsigned char>(name[3]) : 0;
  return numbered && ((digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3);
}

}  // namespace

bool StaysWithin(std::string_view folder, std::string_view path) {
  // The closing backslash keeps "C:\IDEX" from passing as inside "C:\IDE".
  const std::string prefix = paths::AddBackslash(folder);
  if (text::EqualsIgnoreCase(path, folder)) return true;
  if (path.size() < prefix.size() || !text::EqualsIgnoreCase(path.substr(0, prefix.size()), prefix)) return false;
  int depth = 0;
  std::string_view last;
  std::string_view rest = path.substr(prefix.size());
  for (;;) {
    const size_t separator = rest.find_first_of("\\/");
    const std::string_view component = rest.substr(0, separator);
    const std::string_view kept = WithoutTrailingDotsAndBlanks(component);
    if (kept.empty() && std::count(component.begin(), component.end(), '.') >= 2) {
      // "a\..\..\a" goes 1, 0, -1 and fails here, even though later components could climb back.
      if (--depth < 0) return false;
    } else if (!kept.empty()) {
      ++depth;
    }
    // Empty components are skipped, so "NUL\" still ends in a device name.
    if (!component.empty()) last = component;
    if (separator == rest.npos) break;
    rest.remove_prefix(separator + 1);
  }
  return !IsDevice(last);
}
