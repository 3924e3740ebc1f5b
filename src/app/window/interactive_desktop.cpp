#include "app/window/interactive_desktop.h"

#include <windows.h>

namespace wizard {

bool OnInteractiveDesktop() {
  // Session 0 holds the services alone since Windows Vista; nobody logs on to it.
  DWORD session = 0;
  if (::ProcessIdToSessionId(::GetCurrentProcessId(), &session) && session == 0) return false;
  USEROBJECTFLAGS flags{};
  DWORD needed = 0;
  // A service's own window station is not the visible WinSta0; one that cannot be asked is
  // taken for what it almost always is, the user's.
  if (!::GetUserObjectInformationW(::GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, &needed)) return true;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace wizard
