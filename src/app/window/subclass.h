#pragma once
// A control whose messages the program looks at before its class does: the procedure sees
// each message first, inside the exception boundary, and passes on what it leaves.

#include <windows.h>

#include <optional>

namespace wizard {

// The answer to a message the procedure handled; none: the control's class handles it.
// data: what the control was subclassed with.
using SubclassProcedure = std::optional<LRESULT> (*)(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                                     void* data);

// The procedure sees the control's messages before those subclassed earlier and its class,
// until the control is destroyed. The control's user data belongs to the subclassing. False
// when the system refuses it or memory runs out.
bool Subclass(HWND control, SubclassProcedure procedure, void* data = nullptr);

}  // namespace wizard
