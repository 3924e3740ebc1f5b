/*
 * Works out captions and check states as plain values, so that no window is needed to get them.
 * The caption table is put together at compile time from kItems and kOtherCaptions, and
 * TranslatedCaption turns one of its rows into text. ItemCheckStates goes through kItems too, so
 * its entries match the first caption rows one for one.
 */
#include "app/wizard/form_startup.h"

#include <algorithm>
#include <iterator>

namespace wizard {

namespace {

constexpr CaptionRow kOtherCaptions[] = {
    {ControlId::PreferenceSetLabel, "PreferenceSetForm", "PrefListTabControl", true},
    {ControlId::PathEditLabel, "SetupForm", "Label1", false},
    {ControlId::ItemListLabel, "ProjectOptionsForm", "FilesSheet", false},
};

// The items' check boxes, in the item table's order, then the other captions.
constexpr std::array<CaptionRow, kItems.size() + std::size(kOtherCaptions)> Captions() {
  std::array<CaptionRow, kItems.size() + std::size(kOtherCaptions)> rows{};
  for (size_t i = 0; i < kItems.size(); ++i)
    rows[i] = {ItemCheckId(kItems[i].item), kItems[i].caption_form.data(), kItems[i].caption_component.data(), true};
  // Starts right behind the item rows; the array's size is the sum of both tables, so the copy
  // fills it to the end.
  std::copy(std::begin(kOtherCaptions), std::end(kOtherCaptions), rows.begin() + kItems.size());
  return rows;
}

constexpr auto kCaptions = Captions();

}  // namespace

std::span<const CaptionRow> CaptionRows() { return kCaptions; }

std::string TranslatedCaption(const TLanguageFile& language, const CaptionRow& row, std::string_view current_caption) {
  // The menu characters are stripped after the lookup, so a current caption that comes back as the
  // fallback loses them too.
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
