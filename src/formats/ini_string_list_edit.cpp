// The editing operations of the INI list: each inserts or deletes whole lines at one
// place and leaves every other line as it was.
#include "common/text.h"
#include "formats/ini_line_kinds.h"
#include "formats/ini_pair_reader.h"
#include "formats/ini_section_match.h"
#include "formats/ini_string_list.h"

bool TINIStringList::DeleteEntry(std::string_view section, std::string_view key) {
  return key.empty() ? ClearSectionBody(section) : DeleteKey(section, key);
}

// An empty section stands for the lines before the first header.
bool TINIStringList::DeleteKey(std::string_view section, std::string_view key) {
  if (section.empty())
    cursor_ = 0;
  else if (!SeekSection(section))
    return false;
  ini::PairReader reader = ReaderFrom(cursor_);
  std::string_view found_key;
  bool found = false;
  while (!found && reader.NextKey(found_key) && !ini::IsHeaderLine(found_key)) found = found_key == key;
  KeepCursors(reader);
  if (!found) return false;
  // The entry runs from its key line to the cursor. Its continuation lines go, also those
  // behind empty or comment lines (which stay): left in place, they would join the value
  // written here next.
  for (int i = cursor_ - 1; i >= entry_index_; --i)
    if (i == entry_index_ || ini::IsContinuationLine(Line(i))) Delete(i);
  return true;
}

bool TINIStringList::ClearSectionBody(std::string_view section) {
  if (section.empty()) {
    // The body before the first header begins at its first key line.
    ini::PairReader reader = ReaderFrom(0);
    std::string_view first_key;
    const bool found = reader.NextKey(first_key) && !ini::IsHeaderLine(first_key);
    KeepCursors(reader);
    if (!found) return false;
  } else if (!FindSection(section)) {
    return false;
  }
  int end = entry_index_;
  while (end < Count() && !ini::IsHeaderLine(Line(end))) ++end;
  Erase(entry_index_, end);
  if (entry_index_ < Count()) Insert(entry_index_, "");  // keeps the next header apart
  return true;
}

int TINIStringList::EnsureSection(std::string_view section) {
  cursor_ = 0;
  if (section.empty()) return 0;
  if (FindSection(section)) return cursor_;
  Add("");
  std::string header;
  header.reserve(section.size() + 2);
  header.append("[").append(section).append("]");
  Add(std::move(header));
  cursor_ = Add("");
  return cursor_;
}

void TINIStringList::WriteText(std::string_view section, std::string_view key, std::string_view text) {
  int at = DeleteEntry(section, key) ? entry_index_ : EnsureSection(section);
  if (text.empty()) {
    Insert(at, key.empty() ? std::string() : std::string(key).append("="));
    return;
  }
  // The first line carries the key, every further one is a continuation line.
  std::string_view prefix = key;
  const std::string_view separator = key.empty() ? std::string_view() : "=";
  text::ForEachLine(text, [&](std::string_view line) {
    std::string entry_line;
    entry_line.reserve(prefix.size() + separator.size() + line.size());
    entry_line.append(prefix).append(separator).append(line);
    Insert(at++, std::move(entry_line));
    prefix = {};
  });
}

void TINIStringList::WriteValue(std::string_view section, std::string_view key, const VariantValue& value) {
  WriteText(section, key, value.AsText());
}

void TINIStringList::WriteValue(std::string_view section, std::string_view key, std::string_view text) {
  WriteText(section, key, text);
}
