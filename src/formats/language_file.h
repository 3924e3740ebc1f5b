#pragma once
// The language file: the translated texts of the IDE for one language. Packs ship it
// scrambled (*.lang); a *.txt file is read plain.

#include <array>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/key_stream.h"
#include "platform/platform.h"

// The bytes that a language file's item fields are views of: the file's own text, and the
// few fields whose lines do not stand in that text joined by CR LF (other line breaks, a
// field that runs past the end), joined here once. Nothing here moves once it is made, so
// a view stays valid for as long as the store lives.
class FieldTexts {
 public:
  // bytes: the file's text, unscrambled; a NUL byte ends the text.
  explicit FieldTexts(std::string bytes = {});
  FieldTexts(const FieldTexts&) = delete;
  FieldTexts& operator=(const FieldTexts&) = delete;

  std::string_view Text() const { return text_; }

  // The lines joined with CR LF, followed by one more CR LF when trailing_break is set.
  std::string_view Join(std::span<const std::string_view> lines, bool trailing_break);

 private:
  // Where the lines, and the break after them when asked for, already stand so in the text.
  bool JoinedInText(std::span<const std::string_view> lines, bool trailing_break) const;
  bool InText(std::string_view part) const;
  size_t Offset(std::string_view part) const { return static_cast<size_t>(part.data() - text_.data()); }

  std::string bytes_;
  std::string_view text_;
  std::deque<std::string> joined_;  // a deque never moves what it holds
};

// Where an item stands in its file's text, for a tool that rewrites one field and keeps every
// other byte: offsets into the text the file was loaded from.
struct ItemPlace {
  struct Field {
    size_t count_at = 0;      // the count's characters in the item line
    size_t count_length = 0;  // 0 where the count did not convert, and so took no lines
    size_t begin = 0;         // the field's lines with their breaks, lost empty lines included;
    size_t end = 0;           // begin == end where it took none
  };
  std::array<Field, 11> fields;
  size_t line_end = 0;    // where the item line's text ends, before its break
  bool complete = true;   // false where a field asked for more lines than the text had left
};

// The fields view the text of the file they were read from (or the store their lines were
// joined in), so an item is valid for as long as its file holds it.
struct TTranslateItem {
  std::string_view FormName;
  std::string_view Text2;
  std::string_view ComponentName;
  std::string_view Kind;
  std::string_view Text5;
  std::string_view SourceText;
  std::string_view Text7;
  std::string_view Text8;
  std::string_view Translation;
  std::string_view Text10;
  std::string_view MultiLineText;

  // Reads the item line at index and its field lines; leaves index after them. Always true.
  // `lines` view texts.Text(), or outlive the item.
  // With `place`, the lines must view texts.Text(), and it is filled in.
  bool ReadItem(const std::vector<std::string_view>& lines, size_t& index, FieldTexts& texts,
                ItemPlace* place = nullptr);
  std::string_view ItemText() const;
};

// The eleven fields of an item, in the order of its line's counts.
std::array<std::string_view, 11> FieldsOf(const TTranslateItem& item);

// The text of a language file as the loader reads it: unscrambled, unless its name ends in
// ".txt". Its bytes are in the pack's code page, as the wizard and the IDE read them.
core::Result<std::string> ReadLanguageText(const std::string& path, platform::Platform& fs);
// Whether a language file of this name is stored plain (its extension is ".txt") rather than scrambled.
bool IsPlainLanguageFileName(std::string_view path);

class TLanguageFile;
// Whether two files have the same header fields.
bool SameHeader(const TLanguageFile& a, const TLanguageFile& b);

class TLanguageFile {
 public:
  TLanguageFile();

  void Clear();
  void ClearItems();
  // False when the file cannot be read; content never fails a load. FileName is set either way.
  bool LoadFromFile(const std::string& path, platform::Platform& fs = platform::SystemPlatform());
  // LoadFromFile with the reason of a failure, for callers that report it.
  core::Status TryLoadFromFile(const std::string& path, platform::Platform& fs = platform::SystemPlatform());
  // Parses bytes already in memory, unscrambling them in place first when `scrambled`.
  // The file keeps them: its items' fields are views into them.
  // With `places`, it gets each item's place in the text, item by item.
  void LoadFromBuffer(std::string bytes, bool scrambled, std::vector<ItemPlace>* places = nullptr);
  // The text the items were read from: after a NUL byte, nothing is.
  std::string_view Text() const;
  // Where the lines end that the header was read from, as an offset into Text(): the
  // header takes its fields from lines by their number, items among them, so a tool that
  // changes a line before this offset changes what the header reads.
  size_t HeaderEnd() const { return header_end_; }

  int Count() const { return static_cast<int>(items_.size()); }
  const TTranslateItem& Items(int index) const { return items_[static_cast<size_t>(index)]; }
  const TTranslateItem* FindItem(std::string_view form, std::string_view component) const;
  // The text of the message entry key, whatever its letter case: its source text when
  // SourceMessages is on, else its translation or, without one, its source text.
  std::string FindMessage(std::string_view key) const;
  // The translation of a form's component, with the fallback when there is none.
  std::string Translate(std::string_view form, std::string_view component, std::string_view fallback) const;

  bool SourceMessages = false;
  std::string LanguageName;
  std::string Credits;
  std::string HeaderText;
  std::string Header2;
  bool Header3 = false;
  std::string SettingsText;
  std::string Header4, Header9, Header5, Header8, Header7, Header6;
  std::string FileName;

 private:
  void ReadHeader(const std::vector<std::string_view>& lines, size_t& index);
  std::vector<TTranslateItem> items_;
  // On the heap, so that moving the file leaves the items' views valid.
  std::unique_ptr<FieldTexts> texts_;
  size_t header_end_ = 0;
};
