#pragma once
// The check list of page 3: one entry per preference set, showing its name, carrying the
// full path of its file, with a check mark saying whether the install run updates it.
// A list view with check boxes, so keyboard (Space) and screen readers work as usual.

#include <windows.h>

#include <string>
#include <vector>

#include "app/gdi/scoped_gdi.h"
#include "app/window/pixel_rect.h"
#include "install/ide/preference_set_list.h"

namespace wizard {

class TCheckList {
 public:
  TCheckList() = default;
  TCheckList(const TCheckList&) = delete;
  TCheckList& operator=(const TCheckList&) = delete;

  // The list keeps entries in the order they are added.
  void Create(HWND parent, int control_id, const PixelRect& place);
  HWND handle() const { return list_; }
  // Sizes the rows, the check boxes and the column for the form's DPI and the list's
  // font; again whenever either changes.
  void Measure(int dpi);

  void Clear();
  void Add(const std::string& text, const platform::PathBelow& file, bool checked);
  int Count() const;
  std::string Text(int index) const;
  // Empty for an index the list does not have.
  platform::PathBelow File(int index) const;
  std::string Path(int index) const { return File(index).Full(); }
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  // Selects the first entry and gives it the caret, so that Space ticks it.
  void SelectFirst();

  // The entries as the install run takes them.
  std::vector<PreferenceSetEntry> Entries() const;

 private:
  // Declared first so they outlive the window, which the form destroys before its members.
  ScopedImageList row_height_images_;
  ScopedImageList check_images_;
  HWND list_ = nullptr;
  std::vector<platform::PathBelow> files_;  // by entry index; each entry's lParam is its index
};

}  // namespace wizard
