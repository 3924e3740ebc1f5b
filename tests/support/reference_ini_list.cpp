/*
 * Reads and edits INI text held as a vector of lines, moving cursor forward over it and noting in
 * entry_index where the last entry began. NextPair is the base of reading: lookups by key step
 * through it from the top or from below a section header. Deletion reads up to its entry in the
 * same way and then erases from entry_index on, and WriteValue inserts at the place this leaves.
 * The editing steps therefore depend on where the call before them left the two cursors.
 */
#include "support/reference_ini_list.h"

#include "common/text.h"

namespace testing_support {

namespace {

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

std::string HeaderOf(std::string_view section) { return "[" + text::UpperCase(section) + "]"; }

// The bracket must be the line's first character, and wanted_header must come from HeaderOf, since
// only the line is upper-cased here.
bool IsHeaderOf(const std::string& line, const std::string& wanted_header) {
  return BeginsWith(line, '[') && text::UpperCase(text::Trim(line)) == wanted_header;
}

}  // namespace

// The text ends at its first NUL; without one, find gives npos and substr takes it whole. The
// cursors are not reset, so reading has to begin again with FirstPair or a section search.
void ReferenceIniList::SetText(std::string_view text) {
  lines = text::SplitLines(text.substr(0, text.find('\0')));
}

// An empty result means the end of the list, as empty lines are skipped. Otherwise cursor - 1 is
// the index of the line returned.
std::string ReferenceIniList::NextLine() {
  while (cursor < Count()) {
    const std::string& line = lines[static_cast<size_t>(cursor)];
    ++cursor;
    if (line.empty() || BeginsWith(line, ';')) continue;
    return line;
  }
  return "";
}

bool ReferenceIniList::NextPair(std::string& key, std::string& value) {
  key.clear();
  value.clear();
  while (cursor < Count()) {
    const std::string line = NextLine();
    entry_index = cursor - 1;
    if (line.empty()) continue;
    // A header is handed out as a key with its bracket and an empty value; deletion relies on this
    // to stop at the end of a section.
    if (BeginsWith(line, '[')) {
      key = line;
      return true;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    key = text::Trim(line.substr(0, equals));
    value = line.substr(equals + 1);
    // "Hint=Zeile 1" followed by "=Zeile 2" gives the value "Zeile 1\r\nZeile 2", even with empty
    // or comment lines between them.
    while (cursor < Count()) {
      const std::string continuation = NextLine();
      if (BeginsWith(continuation, '=')) {
        value += "\r\n" + continuation.substr(1);
        continue;
      }
      // This line belongs to the next entry, so step back and let the next call read it. At the
      // end of the list there is none to give back.
      if (!continuation.empty()) --cursor;
      break;
    }
    return true;
  }
  return false;
}

bool ReferenceIniList::FirstPair(std::string& key, std::string& value) {
  cursor = 0;
  return NextPair(key, value);
}

bool ReferenceIniList::SeekSection(std::string_view section) {
  const std::string wanted = HeaderOf(section);
  cursor = 0;
  while (cursor < Count()) {
    const std::string& line = lines[static_cast<size_t>(cursor)];
    ++cursor;
    if (IsHeaderOf(line, wanted)) return true;
  }
  return false;
}

bool ReferenceIniList::FindSection(std::string_view section) {
  if (!SeekSection(section)) return false;
  entry_index = cursor;
  return true;
}

bool ReferenceIniList::FindSectionPair(std::string_view section, std::string& key, std::string& value) {
  if (!SeekSection(section)) return false;
  return NextPair(key, value);
}

VariantValue ReferenceIniList::ReadValue(std::string_view key, const VariantValue& default_value) {
  std::string found_key, value;
  // Headers do not stop this search: the first equal key in the whole list wins, letter case
  // included.
  for (bool more = FirstPair(found_key, value); more; more = NextPair(found_key, value))
    if (found_key == key) return ConvertStoredText(value, default_value);
  return default_value;
}

VariantValue ReferenceIniList::ReadSectionValue(std::string_view section, std::string_view key,
                                                const VariantValue& default_value) {
  if (section.empty()) return ReadValue(key, default_value);
  // The extract is a copy without the section's first header, so the search stays within the
  // section and this list's cursors do not move.
  return ExtractSection(section, false).ReadValue(key, default_value);
}

ReferenceIniList ReferenceIniList::ExtractSection(std::string_view section, bool to_end) const {
  ReferenceIniList extract;
  const std::string wanted = HeaderOf(section);
  std::string current;
  bool first = true;
  bool copying = false;
  for (const std::string& line : lines) {
    if (copying) {
      extract.lines.push_back(line);
      continue;
    }
    if (BeginsWith(line, '[')) current = text::UpperCase(text::Trim(line));
    if (current == wanted) {
      // Only the first header is dropped. A later section of the same name adds its lines too,
      // with its header among them.
      if (!first) extract.lines.push_back(line);
      first = false;
      if (to_end) copying = true;
    }
  }
  return extract;
}

// The walk of a deletion from the pair just read: a header ends it, the key ends it with
// the entry deleted.
bool ReferenceIniList::DeleteKeyFromCurrentPair(std::string_view key, std::string& found_key, std::string& value) {
  for (;;) {
    if (BeginsWith(found_key, '[')) return false;
    if (found_key == key) {
      DeleteFoundEntry();
      return true;
    }
    if (!NextPair(found_key, value)) return false;
  }
}

// The key line and every continuation line of its value go; empty and comment lines
// between them stay (the choice the list makes where a gap would join the next value).
void ReferenceIniList::DeleteFoundEntry() {
  // Backwards, so that an erased line does not shift those still to be checked. entry_index keeps
  // the key line's old place for WriteValue.
  for (int i = cursor - 1; i >= entry_index; --i) {
    if (i == entry_index || BeginsWith(lines[static_cast<size_t>(i)], '='))
      lines.erase(lines.begin() + i);
  }
}

void ReferenceIniList::ClearFromEntryIndex() {
  while (entry_index < Count() && !BeginsWith(lines[static_cast<size_t>(entry_index)], '['))
    lines.erase(lines.begin() + entry_index);
  // The next header stays, with one empty line to set it apart from what was cleared.
  if (entry_index < Count()) lines.insert(lines.begin() + entry_index, "");
}

bool ReferenceIniList::DeleteEntry(std::string_view section, std::string_view key) {
  std::string found_key, value;
  if (section.empty()) {
    // An empty section name means the lines above the first header, so a header met first leaves
    // nothing to delete.
    if (!FirstPair(found_key, value) || BeginsWith(found_key, '[')) return false;
    if (!key.empty()) return DeleteKeyFromCurrentPair(key, found_key, value);
    ClearFromEntryIndex();
    return true;
  }
  if (key.empty()) {
    if (!FindSection(section)) return false;
    ClearFromEntryIndex();
    return true;
  }
  if (!FindSectionPair(section, found_key, value)) return false;
  return DeleteKeyFromCurrentPair(key, found_key, value);
}

int ReferenceIniList::EnsureSection(std::string_view section) {
  cursor = 0;
  if (section.empty()) return 0;
  if (FindSection(section)) return cursor;
  lines.push_back("");
  lines.push_back("[" + std::string(section) + "]");
  lines.push_back("");
  cursor = Count() - 1;
  return cursor;
}

void ReferenceIniList::WriteValue(std::string_view section, std::string_view key, std::string_view text) {
  // A deleted entry is replaced where it stood; a new one goes to the top of its section. With an
  // empty key the section's old lines are cleared and the text's lines go in without any "=".
  const int at = DeleteEntry(section, key) ? entry_index : EnsureSection(section);
  const std::string key_part = key.empty() ? std::string() : std::string(key) + "=";
  if (text.empty()) {
    lines.insert(lines.begin() + at, key_part);
    return;
  }
  const std::vector<std::string> value_lines = text::SplitLines(text);
  for (size_t i = 0; i < value_lines.size(); ++i) {
    const std::string prefix = i == 0 ? key_part : key.empty() ? std::string() : std::string("=");
    lines.insert(lines.begin() + at + static_cast<int>(i), prefix + value_lines[i]);
  }
}

}  // namespace testing_support
