#include "formats/item_translation.h"

ItemTranslation TranslationOf(const TTranslateItem& item) {
  if (item.Translation.empty() && !item.MultiLineText.empty())
    return {TranslationField::MultiLineText, item.MultiLineText};
  return {TranslationField::Translation, item.Translation};
}

std::string_view FieldText(const TTranslateItem& item, TranslationField field) {
  return field == TranslationField::MultiLineText ? item.MultiLineText : item.Translation;
}

size_t FieldNumber(TranslationField field) { return field == TranslationField::MultiLineText ? 10 : 8; }

bool HasText(const TTranslateItem& item) { return !item.SourceText.empty() || !TranslationOf(item).text.empty(); }
