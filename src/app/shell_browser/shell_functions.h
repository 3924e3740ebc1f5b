#pragma once
// The shell functions of the folder dialog. Setup.exe needs them only when the user asks
// for the dialog, so shell32 and everything it pulls in are loaded then, not at every start,
// and only from System32: a shell32.dll planted beside Setup.exe is never the one loaded.

#include <windows.h>
#include <shlobj.h>

namespace wizard {

struct ShellFunctions {
  decltype(&SHBrowseForFolderA) BrowseForFolder;
  decltype(&SHGetPathFromIDListA) GetPathFromIDList;
  decltype(&SHGetSpecialFolderLocation) GetSpecialFolderLocation;
  decltype(&SHGetMalloc) GetMalloc;
};

// Loaded on the first call and kept for the life of the process; none when shell32 or any
// of the functions is missing, and then none on every later call too.
const ShellFunctions* Shell();

}  // namespace wizard
