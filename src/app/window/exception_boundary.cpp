#include "app/window/exception_boundary.h"

namespace wizard {

void ShowEscapedException(HWND owner, const std::exception& error) noexcept {
  // Nothing here allocates, as running out of memory is what usually brings us here; the
  // system's own caption ("Error") stands in for the form's.
  MessageBoxA(owner, error.what(), nullptr, MB_OK | MB_ICONERROR);
}

}  // namespace wizard
