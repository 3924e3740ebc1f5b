#pragma once
// DLLs the folder dialog loads when it is first needed, never at start: only from System32,
// so a DLL of the same name planted beside Setup.exe is never the one loaded.

#include <windows.h>

namespace wizard {

// The DLL of System32 by its file name; none when it cannot be loaded. Never freed: what
// it hands out (item lists, an allocator, the apartment) outlives any one caller.
HMODULE LoadFromSystem32(const wchar_t* name);

// The function of the module by its name, as the pointer type asked for; none when missing.
template <typename Function>
bool LookUp(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

}  // namespace wizard
