#include "app/window/subclass.h"

#include <new>

#include "app/window/exception_boundary.h"

namespace wizard {

namespace {

// A control's procedures, the newest first, over the procedure of its class. The control's
// user data points to it, which the window procedure reads without asking the system:
// SetWindowSubclass keeps its list in a window property and looks it up at every message
// (twice with DefSubclassProc), which under Wine is a round trip to the server each time.
struct Layer {
  SubclassProcedure procedure;
  void* data;
  Layer* below;
};

struct Chain {
  WNDPROC class_procedure;
  Layer* top;
};

Chain* ChainOf(HWND control) { return reinterpret_cast<Chain*>(GetWindowLongPtrW(control, GWLP_USERDATA)); }

void Free(Chain* chain) {
  while (Layer* layer = chain->top) {
    chain->top = layer->below;
    delete layer;
  }
  delete chain;
}

// Unicode, as the control's class is: a message reaches the class as it was sent.
LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  Chain* chain = ChainOf(control);
  if (!chain) return DefWindowProcW(control, message, wparam, lparam);
  const WNDPROC class_procedure = chain->class_procedure;
  std::optional<LRESULT> handled;
  for (const Layer* layer = chain->top; layer && !handled; layer = layer->below) {
    handled = WithinBoundary(GetAncestor(control, GA_ROOT), std::optional<LRESULT>{0}, [&] {
      return layer->procedure(control, message, wparam, lparam, layer->data);
    });
  }
  const LRESULT result = handled ? *handled : CallWindowProcW(class_procedure, control, message, wparam, lparam);
  // Nothing comes after it.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    Free(chain);
  }
  return result;
}

}  // namespace

bool Subclass(HWND control, SubclassProcedure procedure, void* data) {
  Chain* chain = ChainOf(control);
  const bool first = chain == nullptr;
  if (first) {
    chain = new (std::nothrow) Chain{nullptr, nullptr};
    if (!chain) return false;
  }
  auto* layer = new (std::nothrow) Layer{procedure, data, chain->top};
  if (!layer) {
    if (first) delete chain;
    return false;
  }
  chain->top = layer;
  if (!first) return true;
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chain));
  chain->class_procedure =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
  if (chain->class_procedure) return true;
  SetWindowLongPtrW(control, GWLP_USERDATA, 0);
  Free(chain);
  return false;
}

}  // namespace wizard
