// The form's layout table and page movement, apart from any window.

#include <gtest/gtest.h>

#include <optional>

#include "app/gdi/dpi.h"
#include "app/wizard/form_layout.h"
#include "app/wizard/wizard_pages.h"

namespace wizard {
namespace {

// The rows check one another. Down MainPanel the heights 54, 52, 16 and 247 add up to 369, which
// with an inset of 3 at top and bottom fills its 375. Across the form LeftPanel ends at 5 + 160 =
// 165, where MainPanel begins, and 165 + 665 = 830 leaves 5 for the right edge. Changing the size
// of one aligned control therefore moves several rows.
TEST(PlaceControls, AlignedPanelsShareTheFormAsDesigned) {
  // Laid out at the design DPI, so design units and pixels are the same here and no rounding comes
  // in.
  const auto placed = PlaceControls(835, 385, kDesignDpi);
  struct Case {
    ControlId control;
    PixelRect rect;  // relative to the parent's client area
  } cases[] = {
      {ControlId::FormPanel, {0, 0, 835, 385}},
      {ControlId::LeftPanel, {5, 5, 160, 375}},    // inside a bevel of 1 and a border of 4
      {ControlId::WizardImage, {2, 2, 156, 371}},  // inside the lowered bevel of 2
      {ControlId::MainPanel, {165, 5, 665, 375}},
      {ControlId::TitlePanel, {3, 3, 659, 54}},
      {ControlId::languagePanel, {3, 57, 659, 52}},
      {ControlId::SubTitlePanel, {3, 109, 659, 16}},
      {ControlId::PageControl, {3, 125, 659, 247}},
      {ControlId::TabSheet3, {4, 4, 651, 239}},
      {ControlId::PathEdit, {10, 30, 603, 24}},
      {ControlId::SpeedButton4, {592, 172, 53, 34}},
      // Captions reach to the page's margin of 10.
      {ControlId::PathEditLabel, {10, 10, 631, 16}},
      {ControlId::HelpCheck, {12, 36, 629, 17}},
      {ControlId::CancelRunBtn, {504, 130, 141, 34}},
  };
  // The result is indexed by control; the index printed on a failure tells which row is wrong.
  for (const Case& c : cases) EXPECT_EQ(c.rect, placed[static_cast<size_t>(Index(c.control))]) << Index(c.control);
}

// 668 by 308 is the designed 835 by 385 times 0.8, the scale at 96 DPI, so LeftPanel's 5, 5, 160,
// 375 becomes 4, 4, 128, 300.
TEST(PlaceControls, ScalesDesignUnitsToTheScreen) {
  const auto placed = PlaceControls(668, 308, 96);
  EXPECT_EQ((PixelRect{429, 138, 42, 27}), placed[static_cast<size_t>(Index(ControlId::NextBtn1))]);
  EXPECT_EQ((PixelRect{4, 4, 128, 300}), placed[static_cast<size_t>(Index(ControlId::LeftPanel))]);
  // A taller form gives the extra height to the aligned controls that fill.
  const auto taller = PlaceControls(668, 408, 96);
  // The whole 100 pixels reach the pages; if a panel above them grew too, PageControl would get
  // less.
  EXPECT_EQ(placed[static_cast<size_t>(Index(ControlId::PageControl))].height + 100,
            taller[static_cast<size_t>(Index(ControlId::PageControl))].height);
}

// The height is fitted from the width and the DPI, then given back to PlaceControls to see where
// the buttons of page 1 end up in it.
TEST(PlaceControls, TheFittedHeightEndsThePagesJustBelowTheirButtons) {
  for (int dpi : {96, kDesignDpi, 144, 192}) {
    const int width = Scale(kFormClientSize.width, dpi);
    const int height = FittedClientHeight(width, dpi);
    // Fitting has to make the form shorter than the scaled design, not merely leave it as it was.
    EXPECT_LT(height, Scale(kFormClientSize.height, dpi)) << dpi;
    const auto placed = PlaceControls(width, height, dpi);
    const PixelRect& button = placed[static_cast<size_t>(Index(ControlId::CloseBtn1))];
    const PixelRect& sheet = placed[static_cast<size_t>(Index(ControlId::TabSheet1))];
    // The button's top counts from its sheet, so its bottom edge compares directly with the
    // sheet's height. The margin goes in unscaled: it is the same number of pixels at all four
    // DPIs.
    EXPECT_EQ(button.top + button.height + kPageMarginBelowButtons, sheet.height) << dpi;
  }
}

// Frames are not windows, so their offsets add up until a real window is reached, while sizes stay
// as PlaceControls gives them. TabSheet3 gets 165 + 3 + 4 = 172 across and 5 + 125 + 4 = 134 down.
TEST(PlaceInWindows, AFramesChildrenLieInTheWindowThatHoldsIt) {
  const auto placed = PlaceInWindows(835, 385, kDesignDpi);
  struct Case {
    ControlId control;
    ControlId window_parent;
    PixelRect rect;  // relative to the window parent's client area
  } cases[] = {
      {ControlId::FormPanel, ControlId::SetupForm, {0, 0, 835, 385}},
      {ControlId::LeftPanel, ControlId::SetupForm, {5, 5, 160, 375}},
      {ControlId::WizardImage, ControlId::SetupForm, {7, 7, 156, 371}},    // two frames deep
      {ControlId::TitlePanel, ControlId::SetupForm, {168, 8, 659, 54}},    // in MainPanel at 165, 5
      {ControlId::PageControl, ControlId::SetupForm, {168, 130, 659, 247}},
      {ControlId::TabSheet3, ControlId::SetupForm, {172, 134, 651, 239}},  // three frames deep
      {ControlId::PathEdit, ControlId::TabSheet1, {10, 30, 603, 24}},      // a sheet is a window
      {ControlId::CancelRunBtn, ControlId::TabSheet4, {504, 130, 141, 34}},
  };
  for (const Case& c : cases) {
    // Parent and rectangle have to agree: a position counted from one window is wrong in another.
    EXPECT_EQ(c.window_parent, WindowParentOf(c.control)) << Index(c.control);
    EXPECT_EQ(c.rect, placed[static_cast<size_t>(Index(c.control))]) << Index(c.control);
  }
}

// A control belongs to the page whose sheet holds it, and is made with that page; a sheet
// is part of the frame around the pages but is made with its own page.
TEST(WizardPages, AControlBelongsToThePageWhoseSheetHoldsItAndIsMadeWithIt) {
  struct Case {
    ControlId control;
    std::optional<WizardPage> page;
    std::optional<WizardPage> made_with;
  } cases[] = {
      {ControlId::PathEdit, WizardPage::Folder, WizardPage::Folder},
      {ControlId::FinishBtn1, WizardPage::Folder, WizardPage::Folder},
      {ControlId::PrefsCheck, WizardPage::Items, WizardPage::Items},
      {ControlId::PrefSetsList, WizardPage::PreferenceSets, WizardPage::PreferenceSets},
      {ControlId::CloseBtnX, WizardPage::Progress, WizardPage::Progress},
      {ControlId::TabSheet1, std::nullopt, WizardPage::Folder},
      {ControlId::TabSheet2, std::nullopt, WizardPage::Items},
      {ControlId::TabSheet4, std::nullopt, WizardPage::Progress},
      {ControlId::WizardImage, std::nullopt, std::nullopt},
      {ControlId::FormPanel, std::nullopt, std::nullopt},
      {ControlId::PageControl, std::nullopt, std::nullopt},
      {ControlId::TitlePanel, std::nullopt, std::nullopt},
  };
  // An empty page equals only another empty one, so the frame's rows fail if a control is ever
  // tied to a page.
  for (const Case& c : cases) {
    EXPECT_EQ(c.page, PageOf(c.control)) << Index(c.control);
    EXPECT_EQ(c.made_with, MadeWith(c.control)) << Index(c.control);
  }
}

// Only page 1 looks at the folder. Spaces and tabs count as no folder, while a path that does not
// exist is let through; page 2 goes on even with an empty one.
TEST(WizardPages, NextDependsOnThePageAndTheFolder) {
  struct Case {
    WizardPage page;
    const char* folder;
    NextAction action;
  } cases[] = {
      {WizardPage::Folder, "C:\\Program Files\\Morvane", NextAction::ShowItems},
      {WizardPage::Folder, "C:\\does\\not\\exist", NextAction::ShowItems},
      {WizardPage::Folder, "", NextAction::AskForFolder},
      {WizardPage::Folder, " \t ", NextAction::AskForFolder},
      {WizardPage::Items, "", NextAction::ListPreferenceSets},
      {WizardPage::PreferenceSets, "C:\\x", NextAction::Stay},
      {WizardPage::Progress, "C:\\x", NextAction::Stay},
  };
  // The quotes make a blank folder visible in the failure message.
  for (const Case& c : cases) EXPECT_EQ(c.action, NextActionOn(c.page, c.folder)) << '"' << c.folder << '"';
}

// Pages 1 and 4 answer with themselves, so going back from them changes nothing.
TEST(WizardPages, BackGoesOnePageBackFromPagesTwoAndThree) {
  EXPECT_EQ(WizardPage::Folder, PageBefore(WizardPage::Folder));
  EXPECT_EQ(WizardPage::Folder, PageBefore(WizardPage::Items));
  EXPECT_EQ(WizardPage::Items, PageBefore(WizardPage::PreferenceSets));
  EXPECT_EQ(WizardPage::Progress, PageBefore(WizardPage::Progress));
}

TEST(WizardPages, EachPageHasItsOwnButtons) {
  EXPECT_EQ(ControlId::NextBtn1, ButtonOf(WizardPage::Folder, ButtonRole::Next));
  EXPECT_EQ(ControlId::BackBtn2, ButtonOf(WizardPage::Items, ButtonRole::Back));
  EXPECT_EQ(ControlId::SpeedButton4, ButtonOf(WizardPage::PreferenceSets, ButtonRole::Finish));
  EXPECT_EQ(ControlId::CloseBtnX, ButtonOf(WizardPage::Progress, ButtonRole::Close));
  EXPECT_EQ(ControlId::CancelRunBtn, ButtonOf(WizardPage::Progress, ButtonRole::Cancel));
  // Page 4 leads nowhere further, so the answer is empty and callers have to check it before using
  // the control.
  EXPECT_FALSE(ButtonOf(WizardPage::Progress, ButtonRole::Next).has_value());
}

}  // namespace
}  // namespace wizard
