#include "platform/win32/session_user.h"

#include <windows.h>

#include <optional>

#include "platform/win32/ansi_text.h"

namespace platform::win32 {

namespace {

// wtsapi32 is no KnownDLL: loaded from System32 by full rule, only when asked, so that
// no copy planted beside Setup.exe is taken.
enum WtsInfoClass { kWtsUserName = 5 };
constexpr DWORD kCurrentSession = static_cast<DWORD>(-1);
using QuerySessionInformation = BOOL(WINAPI*)(HANDLE, DWORD, int, LPWSTR*, DWORD*);
using FreeMemory = void(WINAPI*)(PVOID);

}  // namespace

// The name is read in UTF-16: the ANSI form of the call best-fits it, and "Müller" would
// name the sets of a "Muller".
SessionUser ReadSessionUser() {
  static HMODULE wtsapi = ::LoadLibraryExA("wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!wtsapi) return {};
  const auto query = reinterpret_cast<QuerySessionInformation>(
      reinterpret_cast<void*>(::GetProcAddress(wtsapi, "WTSQuerySessionInformationW")));
  const auto free_memory =
      reinterpret_cast<FreeMemory>(reinterpret_cast<void*>(::GetProcAddress(wtsapi, "WTSFreeMemory")));
  if (!query || !free_memory) return {};
  LPWSTR name = nullptr;
  DWORD bytes = 0;
  if (!query(nullptr, kCurrentSession, kWtsUserName, &name, &bytes) || !name) return {};
  const std::optional<std::string> user = AnsiText(name);
  free_memory(name);
  if (!user) return {SessionUser::Told::NameOutsidePage, {}};
  if (user->empty()) return {};
  return {SessionUser::Told::Name, *user};
}

}  // namespace platform::win32
