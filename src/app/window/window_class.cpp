#include "app/window/window_class.h"

namespace wizard {

void RegisterWindowClass(const WindowClass& window_class) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(instance, window_class.name, &existing)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = window_class.style;
  wc.lpfnWndProc = window_class.procedure;
  wc.hInstance = instance;
  wc.hIcon = window_class.icon ? LoadIconA(instance, window_class.icon) : nullptr;
  // The title bar's icon taken from the resource as the system would take it (it makes
  // one from the large icon otherwise), which under Wine saves round trips to the server.
  wc.hIconSm = window_class.icon ? static_cast<HICON>(LoadImageA(instance, window_class.icon, IMAGE_ICON,
                                                                 GetSystemMetrics(SM_CXSMICON),
                                                                 GetSystemMetrics(SM_CYSMICON), 0))
                                 : nullptr;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = window_class.background;
  wc.lpszClassName = window_class.name;
  RegisterClassExA(&wc);
}

}  // namespace wizard
