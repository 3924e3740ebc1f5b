#include "app/controls/check_list.h"

#include <commctrl.h>

#include "app/window/child_window.h"

namespace wizard {

namespace {

// A list view rows are as high as its small images: an image list of 1-pixel-wide images
// is the documented way to set the row height.
HIMAGELIST RowHeightImages(int item_height) { return ImageList_Create(1, item_height, ILC_COLOR, 0, 1); }

}  // namespace

void TCheckList::Create(HWND parent, int control_id, const PixelRect& place, int item_height) {
  list_ = CreateChildWindow(parent, control_id, place,
                            {.window_class = WC_LISTVIEWA,
                             .style = WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                                      LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                             .ex_style = WS_EX_CLIENTEDGE});
  if (!list_) return;
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // With LVS_SHAREIMAGELISTS the list leaves the row-height images to this object.
  row_height_images_.reset(RowHeightImages(item_height));
  ListView_SetImageList(list_, row_height_images_.get(), LVSIL_SMALL);

  RECT client;
  GetClientRect(list_, &client);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL);
  SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

void TCheckList::Clear() {
  ListView_DeleteAllItems(list_);
  paths_.clear();
}

void TCheckList::Add(const std::string& text, const std::string& path, bool checked) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = Count();
  item.pszText = const_cast<char*>(text.c_str());
  item.lParam = static_cast<LPARAM>(paths_.size());
  paths_.push_back(path);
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
std::string TCheckList::Path(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  if (!SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return {};
  const auto slot = static_cast<size_t>(item.lParam);
  return slot < paths_.size() ? paths_[slot] : std::string();
}

bool TCheckList::Checked(int index) const { return ListView_GetCheckState(list_, index) != 0; }

void TCheckList::SetChecked(int index, bool checked) { ListView_SetCheckState(list_, index, checked ? TRUE : FALSE); }

std::vector<PreferenceSetEntry> TCheckList::Entries() const {
  std::vector<PreferenceSetEntry> entries;
  for (int i = 0; i < Count(); ++i) entries.push_back({Text(i), Path(i), Checked(i)});
  return entries;
}

}  // namespace wizard
