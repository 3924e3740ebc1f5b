#include "platform/win32/session_user.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// wtsapi32 is no KnownDLL: loaded from System32 by full rule, only when asked, so that
// no copy planted beside Setup.exe is taken.
enum WtsInfoClass { kWtsUserName = 5 };
constexpr DWORD kCurrentSession = static_cast<DWORD>(-1);
using QuerySessionInformation = BOOL(WINAPI*)(HANDLE, DWORD, int, LPSTR*, DWORD*);
using FreeMemory = void(WINAPI*)(PVOID);

}  // namespace

std::optional<std::string> SessionUserName() {
  static HMODULE wtsapi = ::LoadLibraryExA("wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!wtsapi) return std::nullopt;
  const auto query = reinterpret_cast<QuerySessionInformation>(
      reinterpret_cast<void*>(::GetProcAddress(wtsapi, "WTSQuerySessionInformationA")));
  const auto free_memory =
      reinterpret_cast<FreeMemory>(reinterpret_cast<void*>(::GetProcAddress(wtsapi, "WTSFreeMemory")));
  if (!query || !free_memory) return std::nullopt;
  LPSTR name = nullptr;
  DWORD bytes = 0;
  if (!query(nullptr, kCurrentSession, kWtsUserName, &name, &bytes) || !name) return std::nullopt;
  std::string user(name);
  free_memory(name);
  if (user.empty()) return std::nullopt;
  return user;
}

}  // namespace platform::win32
