#pragma once
// No exception may unwind through the system's code: one leaving a window procedure would
// cross DispatchMessage, and one leaving the program's message loop would end the program
// without a word. Where the system calls the wizard, its handlers run inside this boundary.
// The core reports failures as results, so what still gets here is running out of memory.

#include <windows.h>

#include <exception>

namespace wizard {

// Tells the user what went wrong, in a message box owned by owner.
void ShowEscapedException(HWND owner, const std::exception& error) noexcept;

// What handler returns; `otherwise` when an exception escaped it, after showing that.
template <typename Result, typename Handler>
Result WithinBoundary(HWND owner, Result otherwise, Handler&& handler) noexcept {
  try {
    return handler();
  } catch (const std::exception& error) {
    ShowEscapedException(owner, error);
    return otherwise;
  }
}

}  // namespace wizard
