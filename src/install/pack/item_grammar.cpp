#include "install/pack/item_grammar.h"

#include <algorithm>

#include "common/text.h"

ItemSpec ParseItemSpec(std::string_view text) {
  ItemSpec spec;
  std::string_view list = text;
  if (const size_t eq = text.find('='); eq != std::string_view::npos) {
    spec.kind_prefix = std::string(text.substr(0, eq));
    list = text.substr(eq + 1);
    const std::string kind = text::UpperCase(text::TrimView(spec.kind_prefix));
    spec.folder_mode = kind == "DIR" || kind == "DIRECTORY";
  }
  text::ForEachLine(list, [&](std::string_view line) {
    const std::string_view trimmed = text::TrimView(line);
    if (!trimmed.empty()) spec.lines.emplace_back(trimmed);
  });
  return spec;
}

std::string FolderListSpec(std::string_view value) { return "DIR=" + std::string(value); }

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Windows drops trailing dots and blanks from a path component, so ".. " and "..." climb
// like "..".
bool ClimbsUp(std::string_view component) {
  int dots = 0;
  for (char c : component) {
    if (c == '.') ++dots;
    else if (c != ' ') return false;
  }
  return dots >= 2;
}

}  // namespace

std::string EscapeReason(std::string_view line) {
  // Windows takes "/" as a separator as well, so it counts everywhere "\" does.
  if (!line.empty() && IsSeparator(line[0])) return "a rooted path would leave the folder";
  if (line.size() >= 2 && line[1] == ':') return "a drive would leave the folder";
  // Anywhere else ":" names a stream of a file on Windows, which no record can name for undo.
  if (line.find(':') != line.npos) return "\":\" would name a stream of a file";
  // The record names every file an install writes, and undo trusts no path holding one.
  if (std::string reason = ControlCharacterReason(line); !reason.empty()) return reason;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = start;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    const std::string_view component = line.substr(start, end - start);
    if (ClimbsUp(component)) return "a \"..\" component would leave the folder";
    if (NamesDevice(component)) return std::string(1, '"').append(component).append("\" names a device, not a file");
    start = end + 1;
  }
  return std::string();
}

// Windows keeps these names for devices in every folder, with any extension and in any
// letter case: a copy to "sub\nul.txt" reaches the device, not a file. COM and LPT take
// a digit, the superscripts of the ANSI code page included.
bool NamesDevice(std::string_view component) {
  std::string_view base = component.substr(0, component.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string name = text::UpperCase(base);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (name == device) return true;
  if (name.size() != 4 || !(name.starts_with("COM") || name.starts_with("LPT"))) return false;
  const char digit = name[3];
  return (digit >= '0' && digit <= '9') || digit == '\xB9' || digit == '\xB2' || digit == '\xB3';
}

std::string EntryNameReason(std::string_view name) {
  if (name.find_first_of("\\/") != name.npos) return "it holds a path separator";
  if (name.find(':') != name.npos) return "it holds \":\" (a drive or a stream on Windows)";
  if (std::string reason = ControlCharacterReason(name); !reason.empty()) return reason;
  if (NamesDevice(name)) return "it names a device, not a file";
  return std::string();
}

std::string ControlCharacterReason(std::string_view text) {
  const bool held = std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  return held ? "it holds a control character" : std::string();
}

std::vector<std::string_view> NamedParts(std::string_view path) {
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= path.size();) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view part = path.substr(start, end - start);
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.remove_suffix(1);
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}
