#pragma once
// What the backend's copies share: the walk down to the folder of a file, held all the way,
// and the bytes of one open file put into another.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/win32/folder_walk.h"

namespace platform::win32 {

// Writes all of the bytes, in pieces the call can take.
bool WriteAll(HANDLE file, std::string_view bytes);

// Enters the folders of `rest`, which must already be there; anything but a real folder
// stops the walk, as a failure to do `what` to `path`.
Status EnterExisting(HeldFolders& folders, const std::string& rest, const char* link_message, const char* what,
                     const std::string& path);

// EnterExisting into `held`, made from the folder's root now unless it was entered
// before. A failure is not kept, so that each call names its own file.
Status EnterOnce(std::optional<HeldFolders>& held, const PathBelow& folder, const char* link_message, const char* what,
                 const std::string& path);

// A missing file, or a missing folder on its way, is NotFound.
Status OpenFailure(const std::string& path, DWORD error);

// The whole of an open file.
Result<std::string> ReadOpened(HANDLE file, const std::string& path);

// Copies what is left to read of one open file into another.
Status CopyBytes(HANDLE from, HANDLE to, const std::string& source, const std::string& target);

}  // namespace platform::win32
