/*
 * Works out pages and buttons from the fixed layout specs and the arguments alone, so the caller
 * keeps the current page and passes it in.
 */
#include "app/wizard/wizard_pages.h"

#include "common/text.h"

namespace wizard {

std::optional<WizardPage> PageOf(ControlId id) {
  // Climbs from the parent, not the control itself, so a control nested deeper in a sheet is still
  // found while a sheet gives none; the walk relies on every chain of parents reaching SetupForm.
  for (ControlId parent = SpecOf(id).parent; parent != ControlId::SetupForm; parent = SpecOf(parent).parent) {
    for (size_t page = 0; page < kPageSheets.size(); ++page) {
      if (kPageSheets[page] == parent) return static_cast<WizardPage>(page);
    }
  }
  return std::nullopt;
}

NextAction NextActionOn(WizardPage page, std::string_view folder_text) {
  switch (page) {
    case WizardPage::Folder:
      return text::TrimView(folder_text).empty() ? NextAction::AskForFolder : NextAction::ShowItems;
    case WizardPage::Items:
      return NextAction::ListPreferenceSets;
    default:
      return NextAction::Stay;
  }
}

WizardPage PageBefore(WizardPage page) {
  switch (page) {
    case WizardPage::Items:
      return WizardPage::Folder;
    case WizardPage::PreferenceSets:
      return WizardPage::Items;
    default:
      return page;
  }
}

std::optional<ControlId> ButtonOf(WizardPage page, ButtonRole role) {
  for (const ControlSpec& spec : FormLayout()) {
    if (spec.parent == SheetOf(page) && spec.kind == ControlKind::GlyphButton && spec.role == role) return spec.id;
  }
  return std::nullopt;
}

}  // namespace wizard
