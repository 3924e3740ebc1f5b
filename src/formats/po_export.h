#pragma once
// A language file as a PO file for translators: one entry per item with a source text or a
// translation (item_translation.h), named by its context (po_context.h), its form, kind and
// the field its text comes from as extracted comments. With a previous version of the
// file, the PO carries that version's translations over to the new one, marked as msgmerge
// marks them: fuzzy with the previous source where the source text changed; items gone from
// the new file stay as obsolete entries.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/code_page.h"
#include "formats/language_file.h"
#include "formats/po_catalog.h"

struct PoHeader {
  std::string language_file;  // the file's name, without its folder
  std::string language;       // the Language code, or empty
  std::string revision_date;  // PO-Revision-Date: "2027-01-03 18:30+0000"
  std::string generator;      // X-Generator
};

struct PoExport {
  po::Catalog catalog;
  // For the translator, one line each, naming the item by its context (in the pack's bytes):
  // entries exported fuzzy since gettext rejects them as they are, items gone.
  std::vector<std::string> notes;
  // Of an update: the items whose source text stayed, changed, is new, or is gone.
  size_t unchanged = 0, changed = 0, added = 0, gone = 0;
};

PoExport ExportPo(const TLanguageFile& file, const code_page::Table& page, const PoHeader& header,
                  const TLanguageFile* previous = nullptr);

// The extracted comment that marks an entry whose text is the item's multi-line text.
inline constexpr std::string_view kMultiLineComment = "Field: MultiLineText";
