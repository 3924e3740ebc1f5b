// The reading operations of the INI list: none changes a line. A search is a scan from
// the first line that compares views into the lines; only a value that is asked for is
// copied. A key of a section is looked up in the section index instead.
#include "common/text.h"
#include "formats/ini_grammar.h"
#include "formats/ini_string_list.h"

std::string_view TINIStringList::Line(int index) const {
  CheckIndex(index, Count() - 1);
  return lines_[index];
}

std::string TINIStringList::Text() const {
  size_t size = 0;
  for (int i = 0; i < Count(); ++i) size += lines_[i].size() + text::CRLF.size();
  std::string text;
  text.reserve(size);
  for (int i = 0; i < Count(); ++i) text.append(lines_[i]).append(text::CRLF);
  return text;
}

bool TINIStringList::PutText(const platform::PutPiece& put) const {
  // Lines that the loaded text holds as they are saved, one after another with CR LF
  // after each, go out as runs straight from the text; the others are gathered into
  // pieces of a buffer's size. A large set is thus saved without a second copy of it in
  // memory and in few writes, and a small one in one write. A run stops at 1 MiB: writes
  // of several megabytes at once had Linux now and then take fresh large pages for the
  // file, which cost several times the copy of the bytes.
  constexpr size_t kPiece = 64 * 1024;
  constexpr size_t kRun = 1024 * 1024;
  std::string piece;
  piece.reserve(kPiece);
  std::string_view run;
  // What is gathered, a run or a piece, goes out before anything else is gathered.
  const auto put_gathered = [&] {
    const bool put_all = (run.empty() || put(run)) && (piece.empty() || put(piece));
    run = {};
    piece.clear();
    return put_all;
  };
  for (int i = 0; i < Count(); ++i) {
    if (const std::string_view saved = lines_.WithBreak(i); !saved.empty()) {
      if (!run.empty() && run.data() + run.size() == saved.data() && run.size() + saved.size() <= kRun) {
        run = {run.data(), run.size() + saved.size()};
        continue;
      }
      if (!put_gathered()) return false;
      run = saved;
      continue;
    }
    if (!run.empty() && !put_gathered()) return false;
    const std::string_view line = lines_[i];
    if (piece.size() + line.size() + text::CRLF.size() > kPiece) {
      if (!put_gathered()) return false;
      if (line.size() + text::CRLF.size() > kPiece) {
        if (!put(line) || !put(text::CRLF)) return false;
        continue;
      }
    }
    piece.append(line).append(text::CRLF);
  }
  return put_gathered();
}

core::Status TINIStringList::SaveToFile(const std::string& path, platform::Platform& fs) const {
  return fs.WritePiecesAtomic(path, [this](const platform::PutPiece& put) { return PutText(put); });
}

core::Status TINIStringList::SaveToFile(const platform::PathBelow& path, platform::Platform& fs) const {
  return fs.SavePiecesBelow(path, [this](const platform::PutPiece& put) { return PutText(put); });
}

ini::PairReader TINIStringList::ReaderFrom(int line) const {
  return ini::PairReader(ini::LineScan(lines_, line), entry_index_);
}

void TINIStringList::KeepCursors(ini::PairReader& reader) {
  reader.PassValue();
  cursor_ = reader.Cursor();
  entry_index_ = reader.EntryIndex();
}

bool TINIStringList::NextPair(std::string& key, std::string& value) {
  ini::PairReader reader = ReaderFrom(cursor_);
  std::string_view found_key;
  const bool found = reader.NextKey(found_key);
  key.assign(found_key);
  value = found ? reader.TakeValue() : std::string();
  KeepCursors(reader);
  return found;
}

bool TINIStringList::FirstPair(std::string& key, std::string& value) {
  cursor_ = 0;
  return NextPair(key, value);
}

bool TINIStringList::SeekSection(std::string_view section) {
  // Where the index knows the section, its first header is known too: a merge asks for a
  // section after each read of a key it did not find.
  if (const ini::SectionPlaces* places = index_.Known(section)) {
    const bool found = !places->Headers().empty();
    cursor_ = found ? places->Headers().front() + 1 : Count();
    return found;
  }
  cursor_ = 0;
  while (cursor_ < Count())
    if (ini::IsSectionHeader(lines_[cursor_++], section)) return true;
  return false;
}

bool TINIStringList::FindSection(std::string_view section) {
  if (!SeekSection(section)) return false;
  entry_index_ = cursor_;
  return true;
}

bool TINIStringList::FindSectionPair(std::string_view section, std::string& key, std::string& value) {
  return SeekSection(section) && NextPair(key, value);
}

VariantValue TINIStringList::FindValue(ini::PairReader& reader, std::string_view key,
                                       const VariantValue& default_value) {
  std::string_view found_key;
  while (reader.NextKey(found_key))
    if (found_key == key) return ConvertStoredText(reader.TakeValue(), default_value);
  return default_value;
}

VariantValue TINIStringList::ReadValue(std::string_view key, const VariantValue& default_value) {
  ini::PairReader reader = ReaderFrom(0);
  VariantValue result = FindValue(reader, key, default_value);
  KeepCursors(reader);
  return result;
}

VariantValue TINIStringList::ReadSectionValue(std::string_view section, std::string_view key,
                                              const VariantValue& default_value) {
  if (section.empty()) return ReadValue(key, default_value);
  if (auto indexed = ReadIndexed(section, key, default_value)) return *std::move(indexed);
  // Reads the section's extract in place: the list's own cursors stay where they are.
  ini::PairReader reader(ini::LineScan::OfSection(lines_, section), 0);
  return FindValue(reader, key, default_value);
}

std::optional<VariantValue> TINIStringList::ReadIndexed(std::string_view section, std::string_view key,
                                                        const VariantValue& default_value) {
  // The later headers of a section come by as pairs too: such a key is left to the scan.
  if (ini::IsHeaderLine(key)) return std::nullopt;
  const auto line = index_.Places(lines_, section).FirstKeyLine(lines_, key);
  if (!line) return default_value;
  ini::PairReader reader(ini::LineScan(lines_, *line), 0);
  std::string_view found_key;
  reader.NextKey(found_key);
  return ConvertStoredText(reader.TakeValue(), default_value);
}

std::string TINIStringList::ReadValue(std::string_view key, std::string_view default_text) {
  return ReadValue(key, VariantValue::Text(std::string(default_text))).AsText();
}

std::string TINIStringList::ReadSectionValue(std::string_view section, std::string_view key,
                                             std::string_view default_text) {
  return ReadSectionValue(section, key, VariantValue::Text(std::string(default_text))).AsText();
}

std::optional<std::string> TINIStringList::FindSectionValue(std::string_view section, std::string_view key) {
  // A key that is there reads as a String, so the default's kind tells an absent one.
  const VariantValue read = ReadSectionValue(section, key, VariantValue::OfKind(VariantKind::WideString));
  if (read.kind() == VariantKind::WideString) return std::nullopt;
  return read.AsText();
}

std::unique_ptr<TINIStringList> TINIStringList::ExtractSection(std::string_view section, bool to_end) const {
  auto extract = std::make_unique<TINIStringList>();
  ini::SectionFilter filter(section);
  for (int i = 0; i < Count(); ++i) {
    // With to_end, everything after the first header goes, other sections included.
    if ((to_end && filter.Entered()) || filter.Admits(lines_[i])) extract->Add(std::string(lines_[i]));
  }
  return extract;
}
