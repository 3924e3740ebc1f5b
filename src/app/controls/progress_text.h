#pragma once
// The progress text of page 4: the run's lines in a list that scrolls both ways, whose
// lines the user can select and copy (Ctrl+C, Ctrl+A, or the context menu) as the record
// of the run. A failure's line carries the error sign; a line that is one path gives way
// in the middle rather than hide its file name (progress_line.h). An owner-drawn list box:
// its parent hands it WM_DRAWITEM.

#include <windows.h>

#include <optional>
#include <span>
#include <string>

#include "app/gdi/scoped_gdi.h"
#include "app/window/pixel_rect.h"

namespace wizard {

class WindowTextMeasure;

struct ProgressLine {
  std::string text;
  bool failure = false;
};

class TProgressText {
 public:
  void Create(HWND parent, int control_id, const PixelRect& place);
  HWND handle() const { return list_; }
  // Line height, error sign and widths for the form's DPI and the list's font; again
  // whenever either changes.
  void Measure(int dpi);

  void Clear();
  // Appends the lines, their control characters escaped (display::Escaped), and scrolls so
  // that the newest is in view, however long the text has grown.
  void AddLines(std::span<const ProgressLine> lines);
  int Count() const;
  std::string Line(int index) const;
  bool IsFailure(int index) const;
  // The lines, CR LF between them: all of them, or those selected.
  std::string Text() const;
  std::string SelectedText() const;

  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  static std::optional<LRESULT> CopyKeys(HWND list, UINT message, WPARAM wparam, LPARAM lparam, void* self);
  bool HandleCopyKeys(UINT message, WPARAM wparam, LPARAM lparam);
  void Copy() const;
  void SelectAll() const;
  // Where every line's text starts, right of the place of the error sign.
  int TextLeft() const;
  // The scroll width the line needs: all of it but the part of a path that may give way.
  int Extent(const std::string& line, const WindowTextMeasure& measure) const;

  HWND list_ = nullptr;
  ScopedIcon failure_icon_;
  int dpi_ = 96;
  int extent_ = 0;  // the widest line's Extent
};

}  // namespace wizard
