#pragma once
// A new file made under a temporary name beside its target and put in the target's place
// once whole, so a crash or a full disk leaves the old file or the new one, never a mix.

#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/held_folders.h"
#include "platform/win32/scoped_handles.h"

namespace platform::win32 {

class Replacement {
 public:
  // The target is `name` in the folder entered last; `target` is its path for messages.
  Replacement(const HeldFolders& folder, std::string name, std::string target)
      : folder_(folder), name_(std::move(name)), target_(std::move(target)) {}
  // Removes the temporary file unless it went into place.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Creates the temporary file. A read-only target is refused here, before anything is
  // written.
  Status Begin();
  // The temporary file, open for writing, after a successful Begin.
  HANDLE file() const { return file_.get(); }
  // Closes the temporary file and puts it in the target's place.
  Status Finish();

 private:
  enum class Standing { Nothing, PlainFile, ReadOnlyFile, FolderLink, Other };
  // What stands at the target's name now. The look is closed again at once: Wine will not
  // replace a file while anyone has it open.
  Standing LookAtTarget() const;
  // Why the target cannot be deleted now, or ERROR_SUCCESS.
  DWORD InUseError() const;

  const HeldFolders& folder_;
  std::string name_;
  std::string target_;
  std::string temp_;
  ScopedFile file_{INVALID_HANDLE_VALUE};
  // Set only once this call has created the temporary file, and cleared when the file has
  // left that name, so nothing but our own file is ever deleted.
  bool temp_ours_ = false;
};

}  // namespace platform::win32
