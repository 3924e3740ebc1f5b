#pragma once
// Which field of an item carries its translation, as translators' tools see it: the
// Translation, or the multi-line text where an item has that alone (Translate falls back on
// it). The PO export writes that text, the import puts a text back into the field it came
// from, and langpack check counts the items so translated.

#include <cstddef>
#include <string_view>

#include "formats/language_file.h"

enum class TranslationField { Translation, MultiLineText };

struct ItemTranslation {
  TranslationField field = TranslationField::Translation;
  std::string_view text;
};

ItemTranslation TranslationOf(const TTranslateItem& item);
std::string_view FieldText(const TTranslateItem& item, TranslationField field);
// The field's place among the eleven (ItemPlace::fields).
size_t FieldNumber(TranslationField field);

// An item a translator has something to do with: it has a source text or a translation.
bool HasText(const TTranslateItem& item);
