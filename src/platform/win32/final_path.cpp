/*
 * Asks the system where an open handle leads, and builds and compares such names so that a walk
 * can tell whether an open went where it should.
 */
#include "platform/win32/final_path.h"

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
  std::wstring wide(name.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(),
                                      static_cast<int>(wide.size()));
  // A double-byte character takes two bytes but gives one unit, so the string is cut to what was
  // written.
  wide.resize(static_cast<size_t>(n));
  // A drive's root already ends in a backslash, and a second one would make the comparison fail.
  return folder.ends_with(L'\\') ? folder + wide : folder + L'\\' + wide;
}

bool SameFinalPath(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace platform::win32
