#pragma once
// What start-up puts into the form's controls, apart from any window: the captions the
// language file translates, the item check boxes and the window caption.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/wizard/form_layout.h"
#include "formats/language_file.h"
#include "install/pack/setup_pack.h"

namespace wizard {

// A caption borrowed from the IDE: its form and component keys in the language file.
struct CaptionRow {
  ControlId control;
  const char* form;
  const char* component;
  bool strip_menu_chars;  // menu items carry "&" and "..." that a check box must not show
};

// Every caption start-up translates: the items' check boxes and the preference sets' label
// borrow menu captions, the other labels keep theirs as translated.
std::span<const CaptionRow> CaptionRows();

// The row's translation, the current caption when the language file has none.
std::string TranslatedCaption(const TLanguageFile& language, const CaptionRow& row, std::string_view current_caption);

struct ItemCheckState {
  ControlId check;
  bool provided;  // checked and enabled; a missing item shows unchecked and greyed
};
std::array<ItemCheckState, kItems.size()> ItemCheckStates(const ItemSet& provided);

std::string WindowCaption(std::string_view title, std::string_view language_name);

}  // namespace wizard
