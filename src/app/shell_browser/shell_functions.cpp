/*
 * Resolves the shell32 functions all or none, so a caller that gets the table can call each entry
 * without checking it.
 */
#include "app/shell_browser/shell_functions.h"

#include <optional>

#include "app/shell_browser/system_library.h"

namespace wizard {

namespace {

std::optional<ShellFunctions> LoadShellFunctions() {
  HMODULE shell32 = LoadFromSystem32(L"shell32.dll");
  if (!shell32) return std::nullopt;
  ShellFunctions f{};
  if (!LookUp(shell32, "SHBrowseForFolderA", f.BrowseForFolder) ||
      !LookUp(shell32, "SHGetPathFromIDListA", f.GetPathFromIDList) ||
      !LookUp(shell32, "SHGetSpecialFolderLocation", f.GetSpecialFolderLocation) ||
      !LookUp(shell32, "SHGetMalloc", f.GetMalloc)) {
    return std::nullopt;
  }
  return f;
}

}  // namespace

const ShellFunctions* Shell() {
  // Initialised once even if threads race here. A failed load stays as nullopt, and the pointer
  // returned below remains valid between calls.
  static const std::optional<ShellFunctions> functions = LoadShellFunctions();
  return functions ? &*functions : nullptr;
}

}  // namespace wizard
