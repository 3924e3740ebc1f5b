#pragma once
// An INI text held as its list of lines: reads scan the lines with a cursor, edits insert
// and delete whole lines, so comments, blank lines and the order of everything survive a
// load, edit and save byte for byte.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ini_line_store.h"
#include "formats/variant_value.h"
#include "platform/platform.h"

namespace ini {
class PairReader;
}

class TINIStringList {
 public:
  // --- the line list ---
  int Count() const { return lines_.Count(); }
  // An index outside the list throws std::out_of_range.
  std::string_view Line(int index) const;
  // A copy of every line, in order.
  std::vector<std::string> Lines() const { return lines_.Copy(); }
  int Add(std::string line);  // the new line's index
  // An index outside the list throws std::out_of_range (Insert takes Count as well).
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear();
  // Replaces the lines with those of a text (CR LF, CR or LF; a NUL byte ends the text).
  void SetText(std::string_view text);
  // Every line followed by CR LF: the bytes that SaveToFile writes.
  std::string Text() const;
  // The same bytes, in pieces; false as soon as put gives false.
  bool PutText(const platform::PutPiece& put) const;

  // A failure's message names the file and the system's reason; a failed load keeps the
  // lines as they were.
  [[nodiscard]] core::Status LoadFromFile(const std::string& path,
                                              platform::Platform& fs = platform::SystemPlatform());
  [[nodiscard]] core::Status SaveToFile(const std::string& path,
                                            platform::Platform& fs = platform::SystemPlatform()) const;
  // The same below a chosen folder, through real folders only (Platform::ReadFileBelow).
  [[nodiscard]] core::Status LoadFromFile(const platform::PathBelow& path, platform::Platform& fs);
  [[nodiscard]] core::Status SaveToFile(const platform::PathBelow& path, platform::Platform& fs) const;

  // --- reading ---
  bool NextPair(std::string& key, std::string& value);
  bool FirstPair(std::string& key, std::string& value);
  bool FindSection(std::string_view section);
  bool FindSectionPair(std::string_view section, std::string& key, std::string& value);
  VariantValue ReadValue(std::string_view key, const VariantValue& default_value);
  VariantValue ReadSectionValue(std::string_view section, std::string_view key, const VariantValue& default_value);
  // Text shorthands for the installer's own callers.
  std::string ReadValue(std::string_view key, std::string_view default_text);
  std::string ReadSectionValue(std::string_view section, std::string_view key, std::string_view default_text);
  // The key's text as ReadSectionValue reads it, absent when the section holds no such key
  // (an empty value is there, and is "").
  std::optional<std::string> FindSectionValue(std::string_view section, std::string_view key);
  std::unique_ptr<TINIStringList> ExtractSection(std::string_view section, bool to_end) const;

  // --- editing ---
  bool DeleteEntry(std::string_view section, std::string_view key);
  int EnsureSection(std::string_view section);
  void WriteValue(std::string_view section, std::string_view key, const VariantValue& value);
  void WriteValue(std::string_view section, std::string_view key, std::string_view text);

  // The cursors, exposed for tests and tools.
  int FCursor() const { return cursor_; }
  int FEntryIndex() const { return entry_index_; }

 private:
  // Throws std::out_of_range unless 0 <= index <= limit.
  static void CheckIndex(int index, int limit);
  // Every change of lines_ goes through Add, Insert, Delete, Erase, Clear, Assign,
  // InsertEntry or EraseEntry. All but the last two forget the section index; after those
  // two the caller moves the index along or forgets it.
  void Erase(int first, int last);  // the lines first..last-1
  void Assign(std::string text);    // SetText, keeping the text it is given
  core::Status Load(core::Result<std::string> content);  // Assign what a read gave
  // The lines of an entry as WriteValue writes them, inserted at `at`; returns their number.
  int InsertEntry(int at, std::string_view key, std::string_view text);
  // Deletes the key line at key_line and the continuation lines of its value, which ends
  // before value_end; returns the number of lines deleted.
  int EraseEntry(int key_line, int value_end);

  ini::PairReader ReaderFrom(int line) const;
  // Takes over the cursors where a walk stands, past the last pair's value.
  void KeepCursors(ini::PairReader& reader);
  static VariantValue FindValue(ini::PairReader& reader, std::string_view key, const VariantValue& default_value);
  // Moves FCursor to the line after the header of section; FEntryIndex stays.
  bool SeekSection(std::string_view section);

  bool DeleteKey(std::string_view section, std::string_view key);
  bool ClearSectionBody(std::string_view section);
  void WriteText(std::string_view section, std::string_view key, std::string_view text);
  // ReadSectionValue, WriteValue and DeleteEntry through the section index. They give what
  // the scans give; where they cannot, they decline (nullopt, false) and the scan does the
  // work.
  std::optional<VariantValue> ReadIndexed(std::string_view section, std::string_view key,
                                          const VariantValue& default_value);
  bool WriteIndexed(std::string_view section, std::string_view key, std::string_view text);
  std::optional<bool> DeleteIndexed(std::string_view section, std::string_view key);

  ini::LineStore lines_;
  ini::SectionIndex index_;
  int cursor_ = 0;       // the next line the pair reader examines
  int entry_index_ = 0;  // where the last pair began, or where a new entry goes
};
