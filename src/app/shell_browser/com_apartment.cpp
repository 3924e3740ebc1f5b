/*
 * Looks up CoInitializeEx once per process and calls it at most once per thread, keeping each
 * thread's answer.
 */
#include "app/shell_browser/com_apartment.h"

#include <windows.h>
#include <objbase.h>

#include "app/shell_browser/system_library.h"

namespace wizard {

namespace {

using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);

CoInitializeExFn LoadCoInitializeEx() {
  HMODULE ole32 = LoadFromSystem32(L"ole32.dll");
  CoInitializeExFn initialize = nullptr;
  if (ole32) LookUp(ole32, "CoInitializeEx", initialize);
  return initialize;
}

}  // namespace

bool EnterComApartment() {
  static const CoInitializeExFn initialize = LoadCoInitializeEx();
  // S_FALSE, for an apartment already entered in the same mode, counts as success. A failure is
  // kept too, not retried.
  thread_local const bool entered =
      initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  return entered;
}

}  // namespace wizard
