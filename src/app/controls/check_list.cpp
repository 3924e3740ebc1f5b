#include "app/controls/check_list.h"

#include <commctrl.h>

#include <algorithm>

#include "app/gdi/dpi.h"
#include "app/gdi/window_text_width.h"
#include "app/window/child_window.h"

namespace wizard {

namespace {

// A list view's rows are as high as its small images: an image list of 1-pixel-wide images
// is the documented way to set the row height.
HIMAGELIST RowHeightImages(int row_height) { return ImageList_Create(1, row_height, ILC_COLOR, 0, 1); }

// The state images of a check-box list, unticked then ticked, drawn at the side asked for:
// the list's own are made for the system's DPI, not the form's.
HIMAGELIST CheckBoxImages(int side) {
  const ScopedWindowDC screen(nullptr);
  const ScopedMemoryDC dc(CreateCompatibleDC(screen.get()));
  const ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), 2 * side, side));
  if (!dc || !bitmap) return nullptr;
  {
    const ScopedSelection selection(dc.get(), bitmap.get());
    const RECT all{0, 0, 2 * side, side};
    FillRect(dc.get(), &all, GetSysColorBrush(COLOR_WINDOW));
    for (int ticked = 0; ticked < 2; ++ticked) {
      RECT box{ticked * side, 0, (ticked + 1) * side, side};
      DrawFrameControl(dc.get(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (ticked ? DFCS_CHECKED : 0));
    }
  }
  HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR24, 2, 0);
  if (images && ImageList_Add(images, bitmap.get(), nullptr) < 0) {
    ImageList_Destroy(images);
    return nullptr;
  }
  return images;
}

// Gives the list new images of a kind; with LVS_SHAREIMAGELISTS the list never frees them,
// so the old ones go here, the list's own first set of check boxes too.
void ReplaceImages(HWND list, int kind, ScopedImageList& owned, HIMAGELIST images) {
  if (!images) return;
  HIMAGELIST old = ListView_SetImageList(list, images, kind);
  if (old && old != owned.get()) ImageList_Destroy(old);
  owned.reset(images);
}

}  // namespace

void TCheckList::Create(HWND parent, int control_id, const PixelRect& place) {
  list_ = CreateChildWindow(parent, control_id, place,
                            {.window_class = WC_LISTVIEWA,
                             .style = WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                                      LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                             .ex_style = WS_EX_CLIENTEDGE});
  if (!list_) return;
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

void TCheckList::Measure(int dpi) {
  if (!list_) return;
  // A check box is 13 pixels at 96 DPI; a row holds it and a line of text, a pixel apart
  // from the next.
  const int check_side = FromSystemBase(13, dpi);
  const int row_height = std::max(WindowTextHeight(list_), check_side) + 2 * FromSystemBase(1, dpi);
  ReplaceImages(list_, LVSIL_SMALL, row_height_images_, RowHeightImages(row_height));
  ReplaceImages(list_, LVSIL_STATE, check_images_, CheckBoxImages(check_side));
  RECT client;
  GetClientRect(list_, &client);
  ListView_SetColumnWidth(list_, 0, client.right - SystemMetricForDpi(SM_CXVSCROLL, dpi));
}

void TCheckList::Clear() {
  ListView_DeleteAllItems(list_);
  files_.clear();
}

void TCheckList::Add(const std::string& text, const platform::PathBelow& file, bool checked) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = Count();
  item.pszText = const_cast<char*>(text.c_str());
  item.lParam = static_cast<LPARAM>(files_.size());
  files_.push_back(file);
  const int index = static_cast<int>(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (index >= 0) SetChecked(index, checked);
}

int TCheckList::Count() const { return list_ ? ListView_GetItemCount(list_) : 0; }

std::string TCheckList::Text(int index) const {
  char buffer[1024] = "";
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessageA(list_, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

// Runs inside the form's message handlers, so an index out of range answers rather than throws.
platform::PathBelow TCheckList::File(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  if (!SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return {};
  const auto slot = static_cast<size_t>(item.lParam);
  return slot < files_.size() ? files_[slot] : platform::PathBelow();
}

bool TCheckList::Checked(int index) const { return ListView_GetCheckState(list_, index) != 0; }

void TCheckList::SetChecked(int index, bool checked) { ListView_SetCheckState(list_, index, checked ? TRUE : FALSE); }

void TCheckList::SelectFirst() {
  constexpr UINT kSelectedWithCaret = LVIS_FOCUSED | LVIS_SELECTED;
  if (Count() > 0) ListView_SetItemState(list_, 0, kSelectedWithCaret, kSelectedWithCaret);
}

std::vector<PreferenceSetEntry> TCheckList::Entries() const {
  std::vector<PreferenceSetEntry> entries;
  for (int i = 0; i < Count(); ++i) entries.push_back({Text(i), Path(i), File(i), Checked(i)});
  return entries;
}

}  // namespace wizard
