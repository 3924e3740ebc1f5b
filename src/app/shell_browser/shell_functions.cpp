#include "app/shell_browser/shell_functions.h"

#include <optional>
#include <string>

namespace wizard {

namespace {

template <typename Function>
bool Look(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

HMODULE LoadFromSystem32(const wchar_t* name) {
  if (HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
  // Systems before Windows 8 without KB2533623 reject the flag; the full path names the
  // same file there.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + name;
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::optional<ShellFunctions> LoadShellFunctions() {
  // Never freed: the dialog's item lists and allocator outlive any one caller.
  HMODULE shell32 = LoadFromSystem32(L"shell32.dll");
  if (!shell32) return std::nullopt;
  ShellFunctions f{};
  if (!Look(shell32, "SHBrowseForFolderA", f.BrowseForFolder) ||
      !Look(shell32, "SHGetPathFromIDListA", f.GetPathFromIDList) ||
      !Look(shell32, "SHGetSpecialFolderLocation", f.GetSpecialFolderLocation) ||
      !Look(shell32, "SHGetMalloc", f.GetMalloc)) {
    return std::nullopt;
  }
  return f;
}

}  // namespace

const ShellFunctions* Shell() {
  static const std::optional<ShellFunctions> functions = LoadShellFunctions();
  return functions ? &*functions : nullptr;
}

}  // namespace wizard
