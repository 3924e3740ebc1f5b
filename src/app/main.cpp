// Setup.exe: the language pack wizard.

#include <windows.h>
#include <commctrl.h>

#include "app/wizard/setup_form.h"

namespace {

// Setup.exe is typically started from a downloads folder, where any DLL planted beside it
// would otherwise be loaded in place of a system one: restrict DLL loading to System32
// before anything loads one. Looked up by name, as systems before Windows 8 without
// KB2533623 lack the function.
void LoadDllsFromSystemOnly() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
  if (!kernel32) return;
  const auto set_default_dll_directories = reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  if (set_default_dll_directories) set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  LoadDllsFromSystemOnly();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);

  wizard::TSetupForm form;
  if (!form.Create()) return 1;
  form.Show();
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) form.ProcessMessage(msg);
  return static_cast<int>(msg.wParam);
}
