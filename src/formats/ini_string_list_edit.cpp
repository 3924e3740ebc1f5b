// The editing operations of the INI list: each inserts or deletes whole lines at one
// place and leaves every other line as it was.
#include <stdexcept>

#include "common/text.h"
#include "formats/ini_grammar.h"
#include "formats/ini_string_list.h"

namespace {

// A key that WriteValue writes as a key line which reads back under that very key: not
// empty, without "=", without a blank at either end, and with a first character that makes
// the line neither a header nor a comment.
bool ReadsBackAsItself(std::string_view key) {
  return !key.empty() && key.find('=') == std::string_view::npos && !text::IsBlank(key.front()) &&
         !text::IsBlank(key.back()) && !ini::IsHeaderLine(key) && !ini::IsCommentLine(key);
}

}  // namespace

void TINIStringList::CheckIndex(int index, int limit) {
  if (index < 0 || index > limit)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

int TINIStringList::Add(std::string line) {
  index_.Forget();
  lines_.Insert(Count(), std::move(line));
  return Count() - 1;
}

void TINIStringList::Insert(int index, std::string line) {
  CheckIndex(index, Count());
  index_.Forget();
  lines_.Insert(index, std::move(line));
}

void TINIStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  index_.Forget();
  lines_.Erase(index, index + 1);
}

void TINIStringList::Erase(int first, int last) {
  CheckIndex(first, Count());
  CheckIndex(last, Count());
  index_.Forget();
  if (first < last) lines_.Erase(first, last);
}

void TINIStringList::Clear() {
  index_.Forget();
  lines_.Clear();
}

void TINIStringList::SetText(std::string_view text) { Assign(std::string(text)); }

void TINIStringList::Assign(std::string text) {
  if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  index_.Forget();
  lines_.Assign(std::move(text));
}

core::Status TINIStringList::LoadFromFile(const std::string& path, platform::Platform& fs) {
  return Load(fs.ReadFile(path));
}

core::Status TINIStringList::LoadFromFile(const platform::PathBelow& path, platform::Platform& fs) {
  return Load(fs.ReadFileBelow(path));
}

core::Status TINIStringList::Load(core::Result<std::string> content) {
  if (!content.ok()) return content.status();
  Assign(std::move(content).value());
  return core::Status::Ok();
}

bool TINIStringList::DeleteEntry(std::string_view section, std::string_view key) {
  return key.empty() ? ClearSectionBody(section) : DeleteKey(section, key);
}

// An empty section stands for the lines before the first header.
bool TINIStringList::DeleteKey(std::string_view section, std::string_view key) {
  if (const std::optional<bool> deleted = DeleteIndexed(section, key)) return *deleted;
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
  index_.Forget();
  EraseEntry(entry_index_, cursor_);
  return true;
}

int TINIStringList::EraseEntry(int key_line, int value_end) {
  // Continuation lines behind empty or comment lines (which stay) go too: left in place,
  // they would join the value written here next.
  int erased = 0;
  for (int i = value_end - 1; i >= key_line; --i) {
    if (i == key_line || ini::IsContinuationLine(lines_[i])) {
      lines_.Erase(i, i + 1);
      ++erased;
    }
  }
  return erased;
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

int TINIStringList::InsertEntry(int at, std::string_view key, std::string_view text) {
  if (text.empty()) {
    lines_.Insert(at, key.empty() ? std::string() : std::string(key).append("="));
    return 1;
  }
  // The first line carries the key, every further one is a continuation line.
  int inserted = 0;
  std::string_view prefix = key;
  const std::string_view separator = key.empty() ? std::string_view() : "=";
  text::ForEachLine(text, [&](std::string_view line) {
    std::string entry_line;
    entry_line.reserve(prefix.size() + separator.size() + line.size());
    entry_line.append(prefix).append(separator).append(line);
    lines_.Insert(at + inserted++, std::move(entry_line));
    prefix = {};
  });
  return inserted;
}

bool TINIStringList::WriteIndexed(std::string_view section, std::string_view key, std::string_view text) {
  if (section.empty() || !ReadsBackAsItself(key)) return false;
  ini::SectionPlaces& places = index_.Places(lines_, section);
  if (places.Headers().empty()) return false;  // the scan appends the missing section
  if (const auto found = places.FirstKeyLine(lines_, key); found && *found < places.WalkEnd()) {
    // Where DeleteEntry finds the key: its first key line, before the walk stops.
    ini::PairReader reader = ReaderFrom(*found);
    std::string_view found_key;
    reader.NextKey(found_key);
    KeepCursors(reader);
    const int erased = EraseEntry(*found, cursor_);
    const int inserted = InsertEntry(*found, key, text);
    index_.Shift(*found + 1, inserted - erased, Count());
    return true;
  }
  // Where EnsureSection puts a new entry: directly below the first header.
  const int at = places.Headers().front() + 1;
  cursor_ = entry_index_ = at;
  const int inserted = InsertEntry(at, key, text);
  index_.Shift(at, inserted, Count());
  places.SetFirstKeyLine(lines_, key, at);
  return true;
}

std::optional<bool> TINIStringList::DeleteIndexed(std::string_view section, std::string_view key) {
  // An undo takes back every key a merge added: each delete must not cost a scan.
  if (section.empty() || !ReadsBackAsItself(key)) return std::nullopt;
  ini::SectionPlaces& places = index_.Places(lines_, section);
  const auto found = places.FirstKeyLine(lines_, key);
  // A key not there is left to the scan, which says where it stopped looking, and so is a
  // key beyond where the scan stops or one that stands twice, whose next line would be its
  // first.
  if (!found || *found >= places.WalkEnd() || !places.DropSingle(lines_, key)) return std::nullopt;
  ini::PairReader reader = ReaderFrom(*found);
  std::string_view found_key;
  reader.NextKey(found_key);
  KeepCursors(reader);
  const int erased = EraseEntry(*found, cursor_);
  index_.Shift(*found + 1, -erased, Count());
  return true;
}

void TINIStringList::WriteText(std::string_view section, std::string_view key, std::string_view text) {
  if (WriteIndexed(section, key, text)) return;
  const int at = DeleteEntry(section, key) ? entry_index_ : EnsureSection(section);
  index_.Forget();
  InsertEntry(at, key, text);
}

void TINIStringList::WriteValue(std::string_view section, std::string_view key, const VariantValue& value) {
  WriteText(section, key, value.AsText());
}

void TINIStringList::WriteValue(std::string_view section, std::string_view key, std::string_view text) {
  WriteText(section, key, text);
}
