#include "platform/win32/session_user.h"

#include <windows.h>

#include <lmcons.h>

#include <optional>
#include <string>

#include "platform/win32/ansi_text.h"

namespace platform::win32 {

namespace {

// wtsapi32 is no KnownDLL: loaded from System32 by full rule, only when asked, so that
// no copy planted beside Setup.exe is taken.
enum WtsInfoClass { kWtsUserName = 5 };
constexpr DWORD kCurrentSession = static_cast<DWORD>(-1);
constexpr DWORD kNoConsoleSession = 0xFFFFFFFF;
using QuerySessionInformation = BOOL(WINAPI*)(HANDLE, DWORD, int, LPWSTR*, DWORD*);
using FreeMemory = void(WINAPI*)(PVOID);

// The name is read in UTF-16: the ANSI form of the call best-fits it, and "Müller" would
// name the sets of a "Muller".
DeskUser Named(UserOrigin origin, std::wstring_view name) {
  std::optional<std::string> user = AnsiText(name);
  if (!user) return {UserOrigin::OutsidePage, {}};
  if (user->empty()) return {};
  return {origin, std::move(*user)};
}

DeskUser ProcessUser() {
  wchar_t buffer[UNLEN + 1] = {};
  DWORD size = UNLEN + 1;
  if (!::GetUserNameW(buffer, &size)) return {};
  return Named(UserOrigin::Process, std::wstring_view(buffer, wcsnlen(buffer, UNLEN + 1)));
}

class Sessions {
 public:
  Sessions() {
    static HMODULE wtsapi = ::LoadLibraryExA("wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!wtsapi) return;
    query_ = reinterpret_cast<QuerySessionInformation>(
        reinterpret_cast<void*>(::GetProcAddress(wtsapi, "WTSQuerySessionInformationW")));
    free_ = reinterpret_cast<FreeMemory>(reinterpret_cast<void*>(::GetProcAddress(wtsapi, "WTSFreeMemory")));
  }
  bool Available() const { return query_ && free_; }
  // Empty for a session no user is logged on to; absent when the system does not say.
  std::optional<std::wstring> UserOf(DWORD session) const {
    LPWSTR name = nullptr;
    DWORD bytes = 0;
    if (!query_(nullptr, session, kWtsUserName, &name, &bytes) || !name) return std::nullopt;
    std::wstring user(name);
    free_(name);
    return user;
  }

 private:
  QuerySessionInformation query_ = nullptr;
  FreeMemory free_ = nullptr;
};

}  // namespace

DeskUser ReadDeskUser() {
  const Sessions sessions;
  if (!sessions.Available()) return ProcessUser();
  const std::optional<std::wstring> own = sessions.UserOf(kCurrentSession);
  if (!own) return ProcessUser();
  if (!own->empty()) return Named(UserOrigin::Session, *own);
  // SYSTEM's own preference folder is no one's: without a user at the console there are
  // no personal sets at all.
  const DWORD console = ::WTSGetActiveConsoleSessionId();
  if (console == kNoConsoleSession) return {};
  const std::optional<std::wstring> at_console = sessions.UserOf(console);
  if (!at_console || at_console->empty()) return {};
  return Named(UserOrigin::Console, *at_console);
}

}  // namespace platform::win32
