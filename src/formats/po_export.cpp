/*
 * Turns a language file into a PO catalog: the header entry first, then an entry for each item
 * that has text. Items are matched to those of a previous file by their contexts, so both files go
 * through ItemContexts with the same code page. ExportPo decides which translation an entry gets
 * and what an update counts, while Exporter converts the pack's bytes and appends the entry. Both
 * write into the same PoExport, and obsolete entries come last.
 */
#include "formats/po_export.h"

#include <map>
#include <set>

#include "common/display_text.h"
#include "formats/item_translation.h"
#include "formats/po_context.h"
#include "formats/po_text.h"

namespace {

po::Entry HeaderEntry(const TLanguageFile& file, const code_page::Table& page, const PoHeader& header) {
  // The line feed closes each field, since a reader of the header finds the fields by splitting
  // its msgstr into lines.
  const auto field = [](std::string_view name, std::string_view value) {
    return std::string(name) + ": " + display::OneLine(value) + "\n";
  };
  po::Entry entry;
  entry.str = field("Project-Id-Version", header.language_file) + field("PO-Revision-Date", header.revision_date) +
              field("Last-Translator", "") + field("Language-Team", po::FromPack(file.LanguageName, page)) +
              field("Language", header.language) + field("MIME-Version", "1.0") +
              field("Content-Type", "text/plain; charset=UTF-8") + field("Content-Transfer-Encoding", "8bit") +
              field("X-Generator", header.generator);
  return entry;
}

// msgfmt --check rejects an entry whose source and translation differ in a line break at
// the start or the end.
bool BreaksDiffer(std::string_view id, std::string_view str) {
  return !str.empty() && (id.starts_with('\n') != str.starts_with('\n') || id.ends_with('\n') != str.ends_with('\n'));
}

class Exporter {
 public:
  Exporter(const code_page::Table& page, PoExport& out) : page_(page), out_(out) {}

  // The item's entry with `translation` as its text.
  void Add(const TTranslateItem& item, const std::string& context, const ItemTranslation& translation) {
    // This reference holds only until the next emplace_back, which may move the vector's entries.
    po::Entry& entry = out_.catalog.entries.emplace_back();
    if (!item.FormName.empty()) entry.comments.push_back("Form: " + OneLine(item.FormName));
    if (!item.Kind.empty()) entry.comments.push_back("Kind: " + OneLine(item.Kind));
    if (translation.field == TranslationField::MultiLineText) entry.comments.emplace_back(kMultiLineComment);
    entry.context = po::FromPack(context, page_);
    entry.id = po::FromPack(item.SourceText, page_);
    entry.str = po::FromPack(translation.text, page_);
    // Tested on the converted texts, since those are what gettext compares.
    if (BreaksDiffer(entry.id, entry.str)) {
      entry.fuzzy = true;
      out_.notes.push_back(context + ": the source text and its translation differ in a line break at the " +
                           (entry.id.ends_with('\n') != entry.str.ends_with('\n') ? "end" : "start") +
                           "; exported fuzzy, since gettext takes no such entry");
    }
  }

  void AddObsolete(const TTranslateItem& item, const std::string& context) {
    po::Entry& entry = out_.catalog.entries.emplace_back();
    entry.obsolete = true;
    entry.context = po::FromPack(context, page_);
    entry.id = po::FromPack(item.SourceText, page_);
    entry.str = po::FromPack(TranslationOf(item).text, page_);
  }

 private:
  std::string OneLine(std::string_view pack_text) const { return display::OneLine(po::FromPack(pack_text, page_)); }

  const code_page::Table& page_;
  PoExport& out_;
};

}  // namespace

PoExport ExportPo(const TLanguageFile& file, const code_page::Table& page, const PoHeader& header,
                  const TLanguageFile* previous) {
  PoExport out;
  out.catalog.entries.push_back(HeaderEntry(file, page, header));
  Exporter exporter(page, out);
  const std::vector<std::string> contexts = ItemContexts(file, page);
  // The keys view the strings in previous_contexts, so that vector must not change once this map
  // is filled.
  std::map<std::string_view, const TTranslateItem*> earlier;
  std::vector<std::string> previous_contexts;
  if (previous) {
    previous_contexts = ItemContexts(*previous, page);
    for (int i = 0; i < previous->Count(); ++i)
      if (HasText(previous->Items(i))) earlier.emplace(previous_contexts[static_cast<size_t>(i)], &previous->Items(i));
  }
  for (int i = 0; i < file.Count(); ++i) {
    const TTranslateItem& item = file.Items(i);
    const std::string& context = contexts[static_cast<size_t>(i)];
    if (!HasText(item)) continue;
    const auto found = earlier.find(context);
    if (!previous || found == earlier.end()) {
      // Adds one only for an update, so a first export leaves the count at zero.
      out.added += previous != nullptr;
      exporter.Add(item, context, TranslationOf(item));
      continue;
    }
    const TTranslateItem& old = *found->second;
    const ItemTranslation old_translation = TranslationOf(old);
    // The previous file's translation wins even where the new file has one of its own; the new
    // file's serves only when the old one is empty.
    const ItemTranslation translation = old_translation.text.empty() ? TranslationOf(item) : old_translation;
    exporter.Add(item, context, translation);
    if (old.SourceText == item.SourceText) {
      ++out.unchanged;
    } else {
      ++out.changed;
      po::Entry& entry = out.catalog.entries.back();
      // A source that went from "Open" to "Open file" keeps its old translation, fuzzy, with
      // "Open" as previous_id. Without an old translation the text came from the new file, next to
      // the new source, so the change gives no reason to doubt it.
      if (!old_translation.text.empty()) {
        entry.fuzzy = true;
        entry.previous_id = po::FromPack(old.SourceText, page);
      }
    }
  }
  if (previous) {
    // Only items with text count as present, so one that still stands in the new file but has lost
    // its text is reported as gone.
    std::set<std::string_view> now;
    for (int i = 0; i < file.Count(); ++i)
      if (HasText(file.Items(i))) now.insert(contexts[static_cast<size_t>(i)]);
    for (int i = 0; i < previous->Count(); ++i) {
      const std::string& context = previous_contexts[static_cast<size_t>(i)];
      if (!HasText(previous->Items(i)) || now.contains(context)) continue;
      ++out.gone;
      out.notes.push_back(context + ": gone from the new file" +
                          (TranslationOf(previous->Items(i)).text.empty() ? "" : "; kept as an obsolete entry"));
      if (!TranslationOf(previous->Items(i)).text.empty()) exporter.AddObsolete(previous->Items(i), context);
    }
  }
  return out;
}
