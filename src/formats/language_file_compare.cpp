// Comparisons of language files, for the tools that check what a rewrite kept; in a file of
// their own, so that the programs that only read a language file do not carry them.
#include "formats/language_file.h"

std::array<std::string_view, 11> FieldsOf(const TTranslateItem& item) {
  return {item.FormName, item.Text2,       item.ComponentName, item.Kind,   item.Text5,        item.SourceText,
          item.Text7,    item.Text8,       item.Translation,   item.Text10, item.MultiLineText};
}

bool SameHeader(const TLanguageFile& a, const TLanguageFile& b) {
  return a.LanguageName == b.LanguageName && a.Credits == b.Credits && a.HeaderText == b.HeaderText &&
         a.SettingsText == b.SettingsText && a.Header2 == b.Header2 && a.Header3 == b.Header3 &&
         a.Header4 == b.Header4 && a.Header5 == b.Header5 && a.Header6 == b.Header6 && a.Header7 == b.Header7 &&
         a.Header8 == b.Header8 && a.Header9 == b.Header9;
}
