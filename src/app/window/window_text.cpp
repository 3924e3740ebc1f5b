/*
 * Sizes a buffer by the reported length, then cuts it to what was really copied.
 */
#include "app/window/window_text.h"

namespace wizard {

std::string WindowText(HWND window) {
  // One more byte for the terminating null, which GetWindowTextA counts in the buffer size.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace wizard
