/*
 * Sorts each item that has text into exactly one of three counts, which thus add up to items; an
 * empty translation counts as untranslated even beside an empty source.
 */
#include "formats/translation_coverage.h"

#include "formats/item_translation.h"

TranslationCoverage CoverageOf(const TLanguageFile& file) {
  TranslationCoverage coverage;
  for (int i = 0; i < file.Count(); ++i) {
    const TTranslateItem& item = file.Items(i);
    if (!HasText(item)) continue;
    ++coverage.items;
    const std::string_view translation = TranslationOf(item).text;
    if (translation.empty())
      ++coverage.untranslated;
    else if (translation == item.SourceText)
      ++coverage.equal_to_source;
    else
      ++coverage.translated;
  }
  return coverage;
}
