#include "platform/win32/final_path.h"

#include "platform/win32/ansi_text.h"

namespace platform::win32 {

std::wstring FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_OPENED);
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(n);  // n counts the terminating zero when the buffer was too small
  }
}

std::wstring FinalPathBelow(const std::wstring& folder, std::string_view name) {
  const std::wstring wide = WideText(name);
  return folder.ends_with(L'\\') ? folder + wide : folder + L'\\' + wide;
}

bool SameFinalPath(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace platform::win32
