#include "app/wizard/form_startup.h"

namespace wizard {

namespace {

// The items' check boxes, then the preference sets' label: all borrow menu captions.
constexpr std::array<CaptionRow, kItems.size() + 1> MenuCaptions() {
  std::array<CaptionRow, kItems.size() + 1> rows{};
  for (size_t i = 0; i < kItems.size(); ++i)
    rows[i] = {ItemCheckId(kItems[i].item), kItems[i].caption_form.data(), kItems[i].caption_component.data(), true};
  rows.back() = {ControlId::PreferenceSetLabel, "PreferenceSetForm", "PrefListTabControl", true};
  return rows;
}

constexpr auto kMenuCaptions = MenuCaptions();

constexpr CaptionRow kLabelCaptions[] = {
    {ControlId::PathEditLabel, "SetupForm", "Label1", false},
    {ControlId::ItemListLabel, "ProjectOptionsForm", "FilesSheet", false},
};

}  // namespace

std::span<const CaptionRow> MenuCaptionRows() { return kMenuCaptions; }

std::span<const CaptionRow> LabelCaptionRows() { return kLabelCaptions; }

std::string TranslatedCaption(const TLanguageFile& language, const CaptionRow& row, std::string_view current_caption) {
  std::string caption = language.Translate(row.form, row.component, current_caption);
  return row.strip_menu_chars ? StripMenuChars(caption) : caption;
}

std::array<ItemCheckState, kItems.size()> ItemCheckStates(const ItemSet& provided) {
  std::array<ItemCheckState, kItems.size()> states{};
  for (size_t i = 0; i < kItems.size(); ++i)
    states[i] = {ItemCheckId(kItems[i].item), provided.contains(kItems[i].item)};
  return states;
}

std::string WindowCaption(std::string_view title, std::string_view language_name) {
  std::string caption(title);
  caption += " - ";
  caption += language_name;
  return caption;
}

}  // namespace wizard
