#pragma once
// A PO file's translations put into the language file it was exported from (po_export.h):
// each entry names its item by its context and is taken where its msgid is still the
// item's source text, into the field its text came from. Every other byte of the file
// stays as it was, so that a PO exported and imported unchanged gives the file back byte for
// byte; an item a text does not change is not touched at all.

#include <cstddef>
#include <string>
#include <vector>

#include "common/status.h"
#include "formats/code_page.h"
#include "formats/po_catalog.h"

struct PoImport {
  std::string text;  // the new language file's text, plain
  // The entries left out, one line each: "de.po, line 12: msgctxt "...": why", in UTF-8.
  std::vector<std::string> left_out;
  size_t taken = 0;         // entries whose translation the new text holds
  size_t changed = 0;       // of those, the ones that changed an item
  size_t untranslated = 0;  // entries without a translation, whose items stay as they were
};

// `language_text` is the language file's plain text. A translation with a character the
// page lacks, and a PO file in another charset than UTF-8, fail naming the PO file and line.
core::Result<PoImport> ImportPo(const std::string& language_text, const po::Catalog& catalog,
                                const std::string& po_name, const code_page::Table& page, bool take_fuzzy);
