#pragma once
// How much of a language file is translated, for langpack check: of the items a translator
// has something to do with (item_translation.h), those translated, those without a
// translation, and those whose translation is the source text itself.

#include <cstddef>

#include "formats/language_file.h"

struct TranslationCoverage {
  size_t items = 0;
  size_t translated = 0;
  size_t untranslated = 0;
  size_t equal_to_source = 0;
};

TranslationCoverage CoverageOf(const TLanguageFile& file);
