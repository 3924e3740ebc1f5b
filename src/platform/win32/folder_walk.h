#pragma once
// The way down from a chosen folder to a file below it, one folder at a time, each held open
// so that none can be renamed or deleted and a link or junction put in its place while a
// copy or a creation goes through it.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/opened_entry.h"
#include "platform/win32/scoped_handles.h"

namespace platform::win32 {

class HeldFolders {
 public:
  enum class Found { Folder, Missing, NotFolder, Link, Failed };

  // The root is taken as it stands, links and all: the user chose it. Where it leads is read
  // here, once, so it must exist before the walk starts.
  explicit HeldFolders(std::string root);

  // Opens `part` below the folders entered so far and says what it is; only a real folder
  // is entered and held. With `create`, a missing folder is made first.
  Found Enter(std::string_view part, bool create);

  // Opens an entry of the folder entered last, as it is.
  OpenedEntry Open(std::string_view name, DWORD access, DWORD share) const;

  // The root and the parts up to the one tried last, as the core names it.
  const std::string& path() const { return path_; }
  // Why the part tried last could not be opened or made.
  DWORD error() const { return error_; }

 private:
  std::string Below(std::string_view name) const;

  std::string root_;
  std::string rest_;
  std::wstring final_;  // the final path of the folder entered last
  std::string path_;
  DWORD error_ = ERROR_SUCCESS;
  std::vector<ScopedFile> held_;
};

}  // namespace platform::win32
