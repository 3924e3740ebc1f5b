/*
 * Holds the form's controls as one constant table and turns it into pixel rectangles.
 * PlaceControls walks the rows once, giving each aligned row its share of what earlier siblings
 * left free in the parent. PlaceInWindows then moves the children of frames into the coordinates
 * of the window that holds them, and FittedClientHeight uses the same placing to find the height
 * the form needs. All of it rests on the row order: a row's index is its ControlId, and parents
 * stand before their children.
 */
#include "app/wizard/form_layout.h"

#include "app/gdi/dpi.h"

namespace wizard {

namespace {

using enum ControlId;
using K = ControlKind;

constexpr PanelStyle kRaisedFrame{.bevel = Bevel::Raised, .border_width = 4};
constexpr PanelStyle kPictureFrame{.bevel = Bevel::Lowered, .bevel_width = 2, .color = PanelColor::Black};
constexpr PanelStyle kPlainWithBorder3{.border_width = 3};
constexpr PanelStyle kRaised{.bevel = Bevel::Raised};
// The page area keeps the frame a tab control would draw around its pages.
constexpr PanelStyle kPageArea{.border_width = 4, .caption_visible = false};
// The sheets' captions, such as "TabSheet1", are not painted.
constexpr PanelStyle kSheet{.caption_visible = false};

// Every page 1 to 3 has its row of four buttons at top 172.
constexpr DesignRect kCloseSlot{424, 172, 53, 34};
// Each slot starts 56 units after the one before, 53 for the button and 3 for the gap: 424, 480,
// 536, 592.
constexpr DesignRect kBackSlot{480, 172, 53, 34};
constexpr DesignRect kNextSlot{536, 172, 53, 34};
constexpr DesignRect kFinishSlot{592, 172, 53, 34};

// Takes no enabled flag, unlike the three below: Close starts enabled on pages 1 to 3.
constexpr ControlSpec CloseButton(ControlId id, ControlId sheet) {
  return {.id = id, .kind = K::GlyphButton, .parent = sheet, .place = kCloseSlot, .role = ButtonRole::Close,
          .glyph = Glyph::Close, .caption = "Close"};
}
// enabled is the state in the table: Back is off on page 1, Next is off on page 3, and Finish is
// on only there.
constexpr ControlSpec BackButton(ControlId id, ControlId sheet, bool enabled) {
  return {.id = id, .kind = K::GlyphButton, .parent = sheet, .place = kBackSlot, .role = ButtonRole::Back,
          .glyph = Glyph::Back, .enabled = enabled, .caption = "Back"};
}
constexpr ControlSpec NextButton(ControlId id, ControlId sheet, bool enabled) {
  return {.id = id, .kind = K::GlyphButton, .parent = sheet, .place = kNextSlot, .role = ButtonRole::Next,
          .glyph = Glyph::Next, .enabled = enabled, .caption = "Next"};
}
constexpr ControlSpec FinishButton(ControlId id, ControlId sheet, bool enabled) {
  return {.id = id, .kind = K::GlyphButton, .parent = sheet, .place = kFinishSlot, .role = ButtonRole::Finish,
          .glyph = Glyph::Finish, .enabled = enabled, .caption = "Finish"};
}
// Boxes stand 24 units apart: the fifth, index 4, is at 36 + 96 = 132 and ends at 149, above the
// buttons at 172. The width of 325 is replaced in PlaceControls because of to_margin. data()
// carries no length, so an item's caption must end in a null.
constexpr ControlSpec ItemCheck(Item item) {
  const int index = static_cast<int>(item);
  return {.id = ItemCheckId(item), .kind = K::CheckBox, .parent = TabSheet2, .place = {12, 36 + 24 * index, 325, 17},
          .to_margin = true, .caption = kItems[static_cast<size_t>(index)].caption.data()};
}
// A Client row takes nothing from the parent's free area, so the four sheets get the same
// rectangle and lie over each other.
constexpr ControlSpec Sheet(ControlId id, const char* caption) {
  return {.id = id, .kind = K::Sheet, .parent = PageControl, .align = Align::Client, .panel = kSheet,
          .caption = caption};
}

// Moving an aligned row changes the layout: LeftPanel takes its 160 units before MainPanel fills
// the rest, and the three Top panels take 54, 52 and 16 before PageControl gets what remains. A
// zero in the place of an aligned row is a side that the alignment decides.
constexpr ControlSpec kLayout[] = {
    {.id = FormPanel, .kind = K::Frame, .parent = SetupForm, .align = Align::Client, .panel = kRaisedFrame},
    {.id = LeftPanel, .kind = K::Frame, .parent = FormPanel, .place = {0, 0, 160, 0}, .align = Align::Left,
     .panel = kPictureFrame},
    {.id = WizardImage, .kind = K::Image, .parent = LeftPanel, .align = Align::Client},
    {.id = MainPanel, .kind = K::Frame, .parent = FormPanel, .align = Align::Client, .panel = kPlainWithBorder3},
    {.id = TitlePanel, .kind = K::Panel, .parent = MainPanel, .place = {0, 0, 0, 54}, .align = Align::Top,
     .font = FontKind::Title, .caption = "Morvane language pack"},
    {.id = languagePanel, .kind = K::Panel, .parent = MainPanel, .place = {0, 0, 0, 52}, .align = Align::Top,
     .panel = kRaised, .font = FontKind::Language, .caption = "Language"},
    {.id = SubTitlePanel, .kind = K::Panel, .parent = MainPanel, .place = {0, 0, 0, 16}, .align = Align::Top,
     .font = FontKind::SubTitle, .caption = "by..."},
    {.id = PageControl, .kind = K::Frame, .parent = MainPanel, .align = Align::Client, .panel = kPageArea},
    Sheet(TabSheet1, "TabSheet1"),
    Sheet(TabSheet2, "TabSheet2"),
    Sheet(TabSheet3, "TabSheet3"),
    Sheet(TabSheet4, "TabSheet4"),

    {.id = PathEditLabel, .kind = K::Label, .parent = TabSheet1, .place = {10, 10, 595, 16}, .to_margin = true,
     .caption = "Select the Morvane directory"},
    {.id = PathEdit, .kind = K::Edit, .parent = TabSheet1, .place = {10, 30, 603, 24}, .caption = "c:\\program files\\"},
    {.id = BrowseBtn, .kind = K::GlyphButton, .parent = TabSheet1, .place = {615, 30, 26, 24},
     .role = ButtonRole::Browse, .glyph = Glyph::Browse, .caption = "Browse"},
    CloseButton(CloseBtn1, TabSheet1),
    BackButton(BackBtn1, TabSheet1, false),
    NextButton(NextBtn1, TabSheet1, true),
    FinishButton(FinishBtn1, TabSheet1, false),

    {.id = ItemListLabel, .kind = K::Label, .parent = TabSheet2, .place = {10, 10, 627, 16}, .to_margin = true,
     .caption = "Select the translated items you want to install"},
    ItemCheck(Item::Help),
    ItemCheck(Item::Manual),
    ItemCheck(Item::Templates),
    ItemCheck(Item::Reports),
    ItemCheck(Item::Preferences),
    CloseButton(CloseBtn2, TabSheet2),
    BackButton(BackBtn2, TabSheet2, true),
    NextButton(NextBtn2, TabSheet2, true),
    FinishButton(FinishBtn2, TabSheet2, false),

    {.id = PreferenceSetLabel, .kind = K::Label, .parent = TabSheet3, .place = {10, 10, 94, 16}, .auto_size = true,
     .caption = "Preference sets"},
    {.id = PrefSetsList, .kind = K::CheckList, .parent = TabSheet3, .place = {10, 30, 383, 177}},
    CloseButton(SpeedButton1, TabSheet3),
    BackButton(SpeedButton2, TabSheet3, true),
    NextButton(SpeedButton3, TabSheet3, false),
    FinishButton(SpeedButton4, TabSheet3, true),

    // The progress text scrolls by itself, so it takes the place of the scroll box that
    // would otherwise hold it. Below it the bar and the line that say how far the run is.
    {.id = InfoText, .kind = K::ProgressText, .parent = TabSheet4, .place = {10, 8, 484, 144}},
    {.id = RunProgress, .kind = K::ProgressBar, .parent = TabSheet4, .place = {10, 158, 484, 18}},
    {.id = RunStatus, .kind = K::ProgressStatus, .parent = TabSheet4, .place = {10, 186, 484, 17}},
    {.id = CancelRunBtn, .kind = K::GlyphButton, .parent = TabSheet4, .place = {504, 130, 141, 34},
     .role = ButtonRole::Cancel, .glyph = Glyph::Close, .caption = "Cancel"},
    {.id = CloseBtnX, .kind = K::GlyphButton, .parent = TabSheet4, .place = {504, 172, 141, 34},
     .role = ButtonRole::Close, .glyph = Glyph::CloseX, .enabled = false, .caption = "Close"},
};
// kControlCount is taken from CloseBtnX, so that must stay the last ControlId, and a new id needs
// a row here.
static_assert(std::size(kLayout) == kControlCount);

// SpecOf and the arrays of places are indexed by id; a row out of order would give a control the
// settings of another.
constexpr bool RowsFollowIds() {
  for (int i = 0; i < kControlCount; ++i) {
    if (Index(kLayout[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsFollowIds(), "the table lists the controls in the order of ControlId");

// The bevel's width counts only when a bevel is drawn: border 4 with a raised bevel of 1 gives 5,
// without a bevel 4.
int Inset(const PanelStyle& style) {
  return style.border_width + (style.bevel == Bevel::None ? 0 : style.bevel_width);
}

}  // namespace

std::span<const ControlSpec> FormLayout() { return kLayout; }

// Not for SetupForm: its index is -1 and it has no row.
const ControlSpec& SpecOf(ControlId id) { return kLayout[Index(id)]; }

std::array<PixelRect, kControlCount> PlaceControls(int client_width, int client_height, int dpi) {
  std::array<PixelRect, kControlCount> placed{};
  // The part of each parent's client area not yet taken by aligned children; the last
  // slot belongs to the form.
  std::array<PixelRect, kControlCount + 1> free_area{};
  // SetupForm cannot index the array with its -1, so it is sent to the extra slot at the end.
  auto free_of = [&](ControlId parent) -> PixelRect& {
    return parent == ControlId::SetupForm ? free_area[kControlCount] : free_area[Index(parent)];
  };
  free_area[kControlCount] = {0, 0, client_width, client_height};

  for (const ControlSpec& spec : kLayout) {
    PixelRect& area = free_of(spec.parent);
    PixelRect r;
    switch (spec.align) {
      case Align::None:
        r = {Scale(spec.place.left, dpi), Scale(spec.place.top, dpi), Scale(spec.place.width, dpi),
             Scale(spec.place.height, dpi)};
        // The right edge measured against is that of the parent's free area, inside its border and
        // bevel.
        if (spec.to_margin) r.width = WidthToMargin(r.left, area.left + area.width, dpi);
        break;
      case Align::Left:
        r = {area.left, area.top, Scale(spec.place.width, dpi), area.height};
        // The next sibling starts where this one ends: at 120 DPI, 160 units taken from an area at
        // 5 that is 825 wide leave one at 165 that is 665 wide.
        area.left += r.width;
        area.width -= r.width;
        break;
      case Align::Top:
        r = {area.left, area.top, area.width, Scale(spec.place.height, dpi)};
        area.top += r.height;
        area.height -= r.height;
        break;
      case Align::Client:
        r = area;
        break;
    }
    placed[Index(spec.id)] = r;
    const int inset = Scale(Inset(spec.panel), dpi);
    // Children are placed from this control's own client origin, so the area starts at the inset
    // and not at r.left. A control of 665 by 375 with inset 3 offers {3, 3, 659, 369}.
    free_area[Index(spec.id)] = {inset, inset, r.width - 2 * inset, r.height - 2 * inset};
  }
  return placed;
}

ControlId WindowParentOf(ControlId id) {
  // Climbs past frames, which have no window: TabSheet1 goes through PageControl, MainPanel and
  // FormPanel to the form, while PathEdit stops at TabSheet1. The loop tests for SetupForm first,
  // since SpecOf has no row for it.
  ControlId parent = SpecOf(id).parent;
  while (parent != ControlId::SetupForm && SpecOf(parent).kind == ControlKind::Frame) parent = SpecOf(parent).parent;
  return parent;
}

std::array<PixelRect, kControlCount> PlaceInWindows(int client_width, int client_height, int dpi) {
  auto placed = PlaceControls(client_width, client_height, dpi);
  // Parents come before their children, so a frame's place is in its window parent's
  // terms by the time its children are moved by it.
  for (const ControlSpec& spec : kLayout) {
    // Rows on the form itself, or in a real window such as a sheet, already have the right origin.
    if (spec.parent == ControlId::SetupForm || SpecOf(spec.parent).kind != ControlKind::Frame) continue;
    const PixelRect& frame = placed[Index(spec.parent)];
    // With MainPanel at 165, a child at 3 inside it moves to 168.
    placed[Index(spec.id)].left += frame.left;
    placed[Index(spec.id)].top += frame.top;
  }
  return placed;
}

// In pixels except for the margin: at 120 DPI, a left of 12 in a parent 650 wide gives 650 - 10 -
// 12 = 628.
int WidthToMargin(int left, int parent_width, int dpi) { return parent_width - Scale(kPageMargin, dpi) - left; }

int FittedClientHeight(int client_width, int dpi) {
  // The pages take whatever height is left to them, so one correction of the designed
  // height is exact.
  const int designed = Scale(kFormClientSize.height, dpi);
  const auto placed = PlaceControls(client_width, designed, dpi);
  // Page 1 can stand for the others: the sheets share one rectangle, and the lowest buttons of
  // each page end at 172 + 34 units.
  const PixelRect& button = placed[Index(ControlId::CloseBtn1)];
  const PixelRect& sheet = placed[Index(ControlId::TabSheet1)];
  // The sheet's height changes pixel for pixel with the form's, while the button's place in it
  // stays. At 120 DPI the button ends at 206, so the sheet should be 210 high; one that came out
  // at 220 makes the form 385 - 10 = 375.
  return designed + button.top + button.height + kPageMarginBelowButtons - sheet.height;
}

}  // namespace wizard
