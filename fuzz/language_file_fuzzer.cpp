// The language file under any bytes. A load never fails on content; the same text reads
// the same scrambled or plain, from memory or from a file; the lookups answer with the
// first item that matches, as a plain scan of the items finds it; and its PO file, imported
// unchanged, gives the text back byte for byte, while new translations land in their items'
// fields and change no other field.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "formats/key_stream.h"
#include "formats/item_translation.h"
#include "formats/language_file.h"
#include "formats/po_export.h"
#include "formats/po_import.h"
#include "formats/po_reader.h"
#include "formats/po_writer.h"
#include "fuzz_check.h"
#include "support/memory_platform.h"

namespace {

// The views in the array own no text, so the result is good only while the text behind the item
// lives. Comparing two such arrays compares the characters field by field, not the pointers.
std::array<std::string_view, 11> Fields(const TTranslateItem& item) { return FieldsOf(item); }

// The counts are compared before the loop, so an index that is valid in one file is valid in the
// other.
bool SameContent(const TLanguageFile& a, const TLanguageFile& b) {
  if (!SameHeader(a, b) || a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (Fields(a.Items(i)) != Fields(b.Items(i))) return false;
  return true;
}

// Reference for FindItem: a forward scan with exact letter case, null when nothing matches. It
// returns the item's address, so with duplicates a lookup that gives the second item fails even if
// the texts are equal.
const TTranslateItem* FirstItem(const TLanguageFile& file, std::string_view form, std::string_view component) {
  for (int i = 0; i < file.Count(); ++i)
    if (file.Items(i).FormName == form && file.Items(i).ComponentName == component) return &file.Items(i);
  return nullptr;
}

// Reference for FindMessage: the kind must match exactly, the name in any letter case. The first
// match decides, even when both its texts are empty; later duplicates are not tried.
std::string FirstMessage(const TLanguageFile& file, std::string_view key) {
  // An empty key answers empty even if a message item has an empty name.
  if (key.empty()) return {};
  for (int i = 0; i < file.Count(); ++i) {
    const TTranslateItem& item = file.Items(i);
    if (item.Kind == "Message" && text::EqualsIgnoreCase(item.ComponentName, key))
      return std::string(item.Translation.empty() ? item.SourceText : item.Translation);
  }
  return {};
}

// A null item and an item with both texts empty end alike in the fallback. Multi-line text is
// joined to one line: "a\r\nb" becomes "a / b".
std::string ExpectedTranslation(const TTranslateItem* item, std::string_view fallback) {
  if (item && !item->Translation.empty()) return std::string(item->Translation);
  if (item && !item->MultiLineText.empty()) return text::StringReplace(item->MultiLineText, "\r\n", " / ");
  return std::string(fallback);
}

// Each probe scans the items from the start, so the cap of 32 probed items keeps large inputs from
// costing quadratic time.
void CheckLookups(const TLanguageFile& file) {
  // Every item's own names, and the same names in other letter cases.
  const int probes = file.Count() < 32 ? file.Count() : 32;
  for (int i = 0; i < probes; ++i) {
    const TTranslateItem& item = file.Items(i);
    const std::string form(item.FormName), component(item.ComponentName);
    for (const std::string& probe : {component, text::UpperCase(component), text::LowerCase(component)}) {
      Require(file.FindItem(form, probe) == FirstItem(file, form, probe), "FindItem finds the first exact match");
      // An empty form is matched literally and is no wildcard.
      Require(file.FindItem("", probe) == FirstItem(file, "", probe), "FindItem without a form finds a form-less item");
      Require(file.FindMessage(probe) == FirstMessage(file, probe), "FindMessage finds the first message entry");
      Require(file.Translate(form, probe, "fallback") == ExpectedTranslation(FirstItem(file, form, probe), "fallback"),
              "Translate answers with the translation, the multi-line text or the fallback");
    }
  }
}

// The catalog goes out as text and comes back through the reader, so the writer and reader are
// exercised along with the export.
po::Catalog ExportedCatalog(const TLanguageFile& file, const code_page::Table& page) {
  const std::string po_text = po::WriteCatalog(ExportPo(file, page, {"fuzz.lang", "de", "", ""}).catalog);
  auto read = po::ReadCatalog(po_text, "fuzz.po");
  Require(read.ok(), "an exported PO file reads back");
  return std::move(read).value();
}

// A translation of its own for each entry, some of them of two lines, imported with the
// fuzzy ones: each item gets its text in the field it came from, or is left out and keeps
// it; nothing else of any item changes.
void CheckNewTranslations(const std::string& plain, const TLanguageFile& file, po::Catalog catalog,
                          const code_page::Table& page) {
  // Item indexes in file order; entry e belongs to exported[e - 1], as entry 0 is the header. With
  // texts in items 0 and 2 only, entry 2 belongs to item 2.
  std::vector<int> exported;
  for (int i = 0; i < file.Count(); ++i)
    if (HasText(file.Items(i))) exported.push_back(i);
  // The indexing by e - 1 below relies on this count.
  Require(catalog.entries.size() == exported.size() + 1, "one entry per item with a text, after the header");
  // The number makes each text unique, so one landing in the wrong item shows: entry 1 gets
  // "t1\nsecond", entry 2 gets "t2".
  for (size_t e = 1; e < catalog.entries.size(); ++e)
    catalog.entries[e].str = "t" + std::to_string(e) + (e % 2 ? "\nsecond" : "");
  const auto imported = ImportPo(plain, catalog, "fuzz.po", page, /*take_fuzzy=*/true);
  Require(imported.ok(), "ASCII translations import");
  TLanguageFile changed;
  changed.LoadFromBuffer(imported.value().text, false);
  Require(changed.Count() == file.Count(), "the items stay as many");
  size_t taken = 0;
  for (size_t e = 1; e < catalog.entries.size(); ++e) {
    const TTranslateItem& before = file.Items(exported[e - 1]);
    const TTranslateItem& after = changed.Items(exported[e - 1]);
    // The field is chosen from the item before the import and used for both sides, so a changed
    // text cannot shift the choice.
    const TranslationField field = TranslationOf(before).field;
    const size_t number = FieldNumber(field);
    const auto fields_before = Fields(before), fields_after = Fields(after);
    for (size_t f = 0; f < fields_before.size(); ++f)
      if (f != number) Require(fields_before[f] == fields_after[f], "a field not translated stays as it was");
    // Line breaks are "\n" in the catalog and "\r\n" in the item: "t1\nsecond" is expected as
    // "t1\r\nsecond".
    const std::string expected = text::StringReplace(catalog.entries[e].str, "\n", "\r\n");
    if (FieldText(after, field) == expected)
      ++taken;
    else
      Require(FieldText(after, field) == FieldText(before, field), "a translation left out leaves its field");
  }
  // With five entries and four taken, exactly one must be listed as left out.
  Require(taken + imported.value().left_out.size() == exported.size(), "every entry is taken or listed");
  // These items have no catalog entry, so the loop above never looked at them.
  for (int i = 0; i < file.Count(); ++i)
    if (!HasText(file.Items(i))) Require(Fields(file.Items(i)) == Fields(changed.Items(i)), "an item without text stays");
}

// `file` must have been loaded from `plain`, since the import works on that text and the result is
// compared with it.
void CheckPoRoundTrip(const std::string& plain, const TLanguageFile& file) {
  const auto table = code_page::TableOf(code_page::kDefault);
  Require(table.ok(), "the default code page is at hand");
  const code_page::Table& page = *table.value();
  const po::Catalog catalog = ExportedCatalog(file, page);
  const auto unchanged = ImportPo(plain, catalog, "fuzz.po", page, /*take_fuzzy=*/false);
  Require(unchanged.ok() && unchanged.value().text == plain, "an unchanged PO file gives the text back byte for byte");
  CheckNewTranslations(plain, file, catalog, page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string plain(reinterpret_cast<const char*>(data), size);
  std::string scrambled = plain;
  ApplyKeyStream(scrambled.data(), scrambled.size());

  TLanguageFile from_plain;
  std::string bytes = plain;
  from_plain.LoadFromBuffer(bytes, false);
  TLanguageFile from_scrambled;
  // The buffer is reused while from_plain is still needed, so a loaded file must not depend on the
  // buffer it came from.
  bytes = scrambled;
  from_scrambled.LoadFromBuffer(bytes, true);
  Require(SameContent(from_plain, from_scrambled), "a scrambled text reads as its plain text");

  testing_support::MemoryPlatform fs;
  // LoadFromFile is given no scrambled flag, unlike LoadFromBuffer, so it has to tell the two
  // forms apart itself.
  fs.AddFile("C:\\Pack\\Data\\Deutsch.lang", scrambled);
  fs.AddFile("C:\\Pack\\Data\\Deutsch.TXT", plain);
  for (const char* path : {"C:\\Pack\\Data\\Deutsch.lang", "C:\\Pack\\Data\\Deutsch.TXT"}) {
    TLanguageFile from_file;
    Require(from_file.LoadFromFile(path, fs), "content never fails a load");
    Require(from_file.FileName == path, "the file keeps the path it was loaded from");
    Require(SameContent(from_file, from_plain), "a file reads as its text does");
  }

  CheckLookups(from_scrambled);
  CheckPoRoundTrip(plain, from_plain);
  return 0;
}
