#include "app/wizard/form_startup.h"

#include "formats/language_file.h"

namespace wizard {

namespace {

constexpr CaptionRow kMenuCaptions[] = {
    {ControlId::HelpCheck, "MorvaneForm", "HelpMenu.HelpItem", true},
    {ControlId::ManualCheck, "MorvaneForm", "HelpMenu.HelpUsersGuideItem", true},
    {ControlId::TemplatesCheck, "SetupForm", "CopyTemplatesCheck", true},
    {ControlId::ReportsCheck, "Messages", "MN-REPORTS", true},
    {ControlId::PrefsCheck, "MorvaneForm", "ToolsMenu.ToolsPreferencesItem", true},
    {ControlId::PreferenceSetLabel, "PreferenceSetForm", "PrefListTabControl", true},
};

constexpr CaptionRow kLabelCaptions[] = {
    {ControlId::PathEditLabel, "SetupForm", "Label1", false},
    {ControlId::ItemListLabel, "ProjectOptionsForm", "FilesSheet", false},
};

}  // namespace

std::span<const CaptionRow> MenuCaptionRows() { return kMenuCaptions; }

std::span<const CaptionRow> LabelCaptionRows() { return kLabelCaptions; }

std::string TranslatedCaption(const CaptionRow& row, std::string_view current_caption) {
  std::string caption = Translate(row.form, row.component, current_caption);
  return row.strip_menu_chars ? StripMenuChars(caption) : caption;
}

std::array<ItemCheckState, 5> ItemCheckStates(const ProvidedItems& items) {
  return {{
      {ControlId::HelpCheck, items.help},
      {ControlId::ManualCheck, items.manual},
      {ControlId::TemplatesCheck, items.templates},
      {ControlId::ReportsCheck, items.reports},
      {ControlId::PrefsCheck, items.preferences},
  }};
}

std::string WindowCaption(std::string_view title, std::string_view language_name) {
  std::string caption(title);
  caption += " - ";
  caption += language_name;
  return caption;
}

}  // namespace wizard
