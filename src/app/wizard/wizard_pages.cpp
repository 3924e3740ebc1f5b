#include "app/wizard/wizard_pages.h"

#include "common/text.h"

namespace wizard {

namespace {

// The page of which the control is the sheet.
std::optional<WizardPage> PageWithSheet(ControlId id) {
  for (size_t page = 0; page < kPageSheets.size(); ++page) {
    if (kPageSheets[page] == id) return static_cast<WizardPage>(page);
  }
  return std::nullopt;
}

}  // namespace

std::optional<WizardPage> PageOf(ControlId id) {
  for (ControlId parent = SpecOf(id).parent; parent != ControlId::SetupForm; parent = SpecOf(parent).parent) {
    if (const auto page = PageWithSheet(parent)) return page;
  }
  return std::nullopt;
}

std::optional<WizardPage> MadeWith(ControlId id) {
  if (const auto page = PageWithSheet(id)) return page;
  return PageOf(id);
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
