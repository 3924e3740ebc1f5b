#pragma once
// A folder below a chosen one, entered through real folders only and held with every folder
// on its way, for reads and deletes of the files in it: none of those folders can be
// renamed or swapped for a link meanwhile.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/win32/folder_walk.h"

namespace platform::win32 {

class Win32HeldFolder final : public HeldFolder {
 public:
  // The folder's rest is empty or ends in "\" (see Platform::HoldFolder).
  explicit Win32HeldFolder(PathBelow folder) : folder_(std::move(folder)) {}

  // The bytes are read from the very file that was checked.
  Result<std::string> ReadFile(std::string_view name) override;
  // The entry is looked at first: a link goes itself (DeleteFile never follows one), a
  // folder is not a file.
  Status DeleteFile(std::string_view name) override;

 private:
  std::string PathOf(std::string_view name) const { return PathBelow{folder_.root, folder_.rest + std::string(name)}.Full(); }

  const PathBelow folder_;
  std::optional<HeldFolders> held_;
};

}  // namespace platform::win32
