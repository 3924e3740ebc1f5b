#include "app/gdi/system_icon.h"

namespace wizard {

namespace {

using LoadIconWithScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

// Common controls 6 has it (Windows Vista on); the import library does not name it.
LoadIconWithScaleDownFn LookUpLoadIconWithScaleDown() {
  HMODULE comctl32 = GetModuleHandleA("comctl32.dll");
  if (!comctl32) return nullptr;
  return reinterpret_cast<LoadIconWithScaleDownFn>(
      reinterpret_cast<void*>(GetProcAddress(comctl32, "LoadIconWithScaleDown")));
}

}  // namespace

ScopedIcon SystemIconAt(const char* icon_id, int side) {
  static const LoadIconWithScaleDownFn scale_down = LookUpLoadIconWithScaleDown();
  // The system's icons are numbers, which name them in either character set.
  const wchar_t* id = MAKEINTRESOURCEW(LOWORD(reinterpret_cast<ULONG_PTR>(icon_id)));
  HICON icon = nullptr;
  if (scale_down && SUCCEEDED(scale_down(nullptr, id, side, side, &icon))) return ScopedIcon(icon);
  // Without it, a copy of the shared icon stretched to the size.
  HICON shared = LoadIconW(nullptr, id);
  return ScopedIcon(shared ? static_cast<HICON>(CopyImage(shared, IMAGE_ICON, side, side, 0)) : nullptr);
}

}  // namespace wizard
