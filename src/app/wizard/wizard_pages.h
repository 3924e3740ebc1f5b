#pragma once
// Movement between the wizard's pages, apart from any window: what Next and Back do on
// each page, and which button a key press stands for.

#include <optional>
#include <string_view>

#include "app/wizard/form_layout.h"

namespace wizard {

enum class WizardPage { Folder, Items, PreferenceSets, Progress };  // pages 1 to 4

inline ControlId SheetOf(WizardPage page) { return kPageSheets[static_cast<size_t>(page)]; }

// The page whose sheet holds the control; none for the frame around the pages and for the
// sheets themselves.
std::optional<WizardPage> PageOf(ControlId id);

// The page whose first showing makes the control: the page of its sheet, for a sheet its
// own page; none for the frame around the pages, which is made with the form.
std::optional<WizardPage> MadeWith(ControlId id);

enum class NextAction {
  Stay,               // no Next on this page
  AskForFolder,       // page 1 with no folder named: an empty path would list sets of the current folder
  ShowItems,          // page 1 to page 2; the folder itself is not checked
  ListPreferenceSets  // page 2: list the sets of the folder, then page 3
};
NextAction NextActionOn(WizardPage page, std::string_view folder_text);

// One page back from pages 2 and 3; pages 1 and 4 have no way back.
WizardPage PageBefore(WizardPage page);

// The page's button of that role, if it has one.
std::optional<ControlId> ButtonOf(WizardPage page, ButtonRole role);

// The buttons Enter and Esc stand for on the page, in the order tried: the first one that
// is enabled at the time of the key press is clicked.
inline constexpr ButtonRole kForwardRoles[] = {ButtonRole::Next, ButtonRole::Finish};
inline constexpr ButtonRole kCancelRoles[] = {ButtonRole::Close, ButtonRole::Cancel};

}  // namespace wizard
