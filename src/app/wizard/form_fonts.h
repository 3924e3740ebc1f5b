#pragma once
// The form's fonts, created once for the form's DPI: the form font every control uses
// unless its row names another, and the panels' Verdana fonts.

#include <windows.h>

#include <array>

#include "app/gdi/scoped_gdi.h"
#include "app/wizard/form_layout.h"

namespace wizard {

class TFormFonts {
 public:
  explicit TFormFonts(int dpi);
  HFONT Get(FontKind kind) const;

 private:
  std::array<ScopedFont, 4> fonts_;
};

}  // namespace wizard
