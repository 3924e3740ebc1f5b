#include "platform/win32/ansi_text.h"

#include <windows.h>

namespace platform::win32 {

namespace {

std::string Convert(std::wstring_view text, BOOL* used_default) {
  // The system call fails on a length of zero, so empty text ends here and leaves the caller's
  // flag as it was.
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr,
                                         used_default);
  std::string out(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(), size, nullptr, used_default);
  return out;
}

}  // namespace

std::optional<std::string> AnsiText(std::wstring_view text) {
  BOOL used_default = FALSE;
  std::string out = Convert(text, &used_default);
  if (used_default) return std::nullopt;
  return out;
}

std::string AnsiTextToShow(std::wstring_view text) { return Convert(text, nullptr); }

std::wstring WideText(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                      static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(n));
  return wide;
}

}  // namespace platform::win32
