#pragma once
// The wizard form's controls as one table: kind, parent, place and size in design units
// (a screen of 120 pixels per inch), settings and caption. The form creates its windows
// from it, and the placing below turns it into pixels for the screen at hand.

#include <array>
#include <span>

#include "app/controls/glyph.h"
#include "app/controls/panel_style.h"
#include "app/window/pixel_rect.h"
#include "install/pack/items.h"

namespace wizard {

enum class ControlId : int {
  SetupForm = -1,  // the form itself: the parent of the top row, no row of its own
  FormPanel,
  LeftPanel,
  WizardImage,
  MainPanel,
  TitlePanel,
  languagePanel,
  SubTitlePanel,
  PageControl,
  TabSheet1,
  TabSheet2,
  TabSheet3,
  TabSheet4,
  PathEditLabel,
  PathEdit,
  BrowseBtn,
  CloseBtn1,
  BackBtn1,
  NextBtn1,
  FinishBtn1,
  ItemListLabel,
  HelpCheck,
  ManualCheck,
  TemplatesCheck,
  ReportsCheck,
  PrefsCheck,
  CloseBtn2,
  BackBtn2,
  NextBtn2,
  FinishBtn2,
  PreferenceSetLabel,
  PrefSetsList,
  SpeedButton1,
  SpeedButton2,
  SpeedButton3,
  SpeedButton4,
  InfoText,
  RunProgress,
  RunStatus,
  CancelRunBtn,
  CloseBtnX,
};

// The items' check boxes stand in the item table's order.
constexpr ControlId ItemCheckId(Item item) {
  return static_cast<ControlId>(static_cast<int>(ControlId::HelpCheck) + static_cast<int>(item));
}
static_assert(ItemCheckId(Item::Preferences) == ControlId::PrefsCheck);

inline constexpr int kControlCount = static_cast<int>(ControlId::CloseBtnX) + 1;

inline constexpr int Index(ControlId id) { return static_cast<int>(id); }

// A frame is a panel that only groups its children and paints a background or bevel: the
// form draws it, so that it is no window of its own (under Wine every window shown costs
// round trips to the server while it is made, shown and painted), and its children are
// windows of the window that holds it.
enum class ControlKind { Frame, Panel, Sheet, Image, Label, Edit, GlyphButton, CheckBox, CheckList, ProgressText, ProgressBar, ProgressStatus };

// Like the VCL's Align: aligned controls take their share of the parent's inner area in
// table order; the others keep their place relative to the parent's client origin.
enum class Align { None, Left, Top, Client };

enum class FontKind { Form, Title, Language, SubTitle };

// What a button does; several buttons share a role and so a handler. Cancel stops the
// install run.
enum class ButtonRole { None, Close, Back, Next, Finish, Browse, Cancel };

struct DesignRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ControlSpec {
  ControlId id;
  ControlKind kind;
  ControlId parent;
  DesignRect place = {};
  Align align = Align::None;
  PanelStyle panel = {};
  FontKind font = FontKind::Form;
  ButtonRole role = ButtonRole::None;
  Glyph glyph = Glyph::None;
  bool enabled = true;
  bool auto_size = false;  // the label takes the width of its text, up to the page's margin
  bool to_margin = false;  // the width reaches to kPageMargin from the parent's right edge
  const char* caption = "";
};

inline constexpr DesignRect kFormClientSize{0, 0, 835, 385};
inline constexpr const char* kDesignFormCaption = "Morvane Language pack";

// Rows in creation order: parents before children, aligned siblings in alignment order,
// and the controls of each page in their tab order.
std::span<const ControlSpec> FormLayout();
const ControlSpec& SpecOf(ControlId id);

// The sheet of each page, in page order.
inline constexpr std::array<ControlId, 4> kPageSheets{ControlId::TabSheet1, ControlId::TabSheet2,
                                                      ControlId::TabSheet3, ControlId::TabSheet4};

// Every control's rectangle relative to its parent's client area, for a form whose client
// area has the given size in pixels at the given DPI.
std::array<PixelRect, kControlCount> PlaceControls(int client_width, int client_height, int dpi);

// The window a control's window is a child of: its parent, or for a child of a frame the
// window that holds the frame (the form for the top rows).
ControlId WindowParentOf(ControlId id);

// The places of PlaceControls relative to each control's window parent: a frame's place,
// and with it its children's, lies in the window that holds the frame.
std::array<PixelRect, kControlCount> PlaceInWindows(int client_width, int client_height, int dpi);

// The pages end this many pixels below their row of buttons.
inline constexpr int kPageMarginBelowButtons = 4;

// Design units kept free between a page's controls and its right edge.
inline constexpr int kPageMargin = 10;

// The widest a control starting at `left` (pixels) may be in a parent `parent_width` wide.
int WidthToMargin(int left, int parent_width, int dpi);

// The client height, for a form of this width at this DPI, at which the pages end
// kPageMarginBelowButtons below their row of buttons. The form takes it before it has any
// controls, so showing it needs no second layout.
int FittedClientHeight(int client_width, int dpi);

}  // namespace wizard
