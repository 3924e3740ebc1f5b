#pragma once
// The language file: the translated texts of the IDE for one language. Packs ship it
// scrambled (*.lang); a *.txt file is read plain.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/field_texts.h"
#include "formats/key_stream.h"
#include "platform/platform.h"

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
  bool ReadItem(const std::vector<std::string_view>& lines, size_t& index, FieldTexts& texts);
  std::string_view ItemText() const;
};

class TLanguageFile {
 public:
  TLanguageFile();

  void Clear();
  void ClearItems();
  // False when the file cannot be read; content never fails a load. FileName is set either way.
  bool LoadFromFile(const std::string& path, platform::Platform& fs = platform::SystemPlatform());
  // LoadFromFile with the reason of a failure, for callers that report it.
  platform::Status TryLoadFromFile(const std::string& path, platform::Platform& fs = platform::SystemPlatform());
  // Parses bytes already in memory, unscrambling them in place first when `scrambled`.
  // The file keeps them: its items' fields are views into them.
  void LoadFromBuffer(std::string bytes, bool scrambled);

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
};
