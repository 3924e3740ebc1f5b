#include "app/window/subclass.h"

#include <commctrl.h>

#include "app/window/exception_boundary.h"

namespace wizard {

namespace {

// The procedure is the subclass's id, so that each of a control's procedures is removed alone.
LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR data) {
  const auto procedure = reinterpret_cast<SubclassProcedure>(id);
  const auto handled = WithinBoundary(GetAncestor(control, GA_ROOT), std::optional<LRESULT>{0}, [&] {
    return procedure(control, message, wparam, lparam, reinterpret_cast<void*>(data));
  });
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, Procedure, id);
  return handled ? *handled : DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

bool Subclass(HWND control, SubclassProcedure procedure, void* data) {
  return SetWindowSubclass(control, Procedure, reinterpret_cast<UINT_PTR>(procedure),
                           reinterpret_cast<DWORD_PTR>(data)) != FALSE;
}

}  // namespace wizard
