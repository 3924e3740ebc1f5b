#pragma once
// Where an open really led, in the system's own name for it.

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

// The name of the open file or folder, as opened rather than normalised, so that a short
// name stays short; empty when the system cannot say.
std::wstring FinalPath(HANDLE handle);

// The final path a name below a folder must have, given the folder's own.
std::wstring FinalPathBelow(const std::wstring& folder, std::string_view name);

// Whether two final paths name the same place, letters compared without case as the file
// system does.
bool SameFinalPath(const std::wstring& a, const std::wstring& b);

}  // namespace platform::win32
