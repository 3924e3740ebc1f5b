#pragma once
// A new file made under a temporary name beside its target and put in the target's place
// once whole, so a crash or a full disk leaves the old file or the new one, never a mix.

#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/folder_walk.h"
#include "platform/win32/scoped_handles.h"

namespace platform::win32 {

class Replacement {
 public:
  // What a link or junction standing at the target's name meets: it goes itself (what it
  // names stays), or the write is refused with LinkRefused.
  enum class AtLink { Replace, Refuse };

  // The target is `name` in the folder entered last; `target` is its path for messages.
  Replacement(const HeldFolders& folder, std::string name, std::string target, AtLink at_link = AtLink::Replace)
      : folder_(folder), name_(std::move(name)), target_(std::move(target)), at_link_(at_link) {}
  // Removes the temporary file unless it went into place.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Creates the temporary file. The target is not looked at before the write: Finish
  // looks, whatever came meanwhile.
  Status Begin();
  // The temporary file, open for writing, after a successful Begin.
  HANDLE file() const { return file_.get(); }
  // Closes the temporary file and puts it in the target's place; a read-only target is
  // refused and kept, the temporary file removed. A file replaced hands its access list
  // on to the new one, and a failure to do so fails the write.
  Status Finish();

 private:
  enum class Standing { Nothing, PlainFile, ReadOnlyFile, FolderLink, FileLink, Other };
  static Standing StandingOf(const OpenedEntry& current);
  // What stands at the target's name now. The look is closed again at once: Wine will not
  // replace a file while anyone has it open. With `in_use`, the look asks for the access a
  // delete needs and sets why the target cannot be deleted now, or ERROR_SUCCESS.
  Standing LookAtTarget(DWORD* in_use = nullptr) const;
  // A failure when a link stands at the target and links are refused.
  Status RefusedLink(Standing standing) const;
  // Gives the closed temporary file the access list of the file at the target, if one is
  // there.
  Status CarryAccessList();
  // Creates the temporary file at `path`, which it then is; false with the error when it
  // cannot, ERROR_FILE_EXISTS for a name taken.
  bool CreateTemp(const std::string& path, DWORD& error);

  const HeldFolders& folder_;
  std::string name_;
  std::string target_;
  AtLink at_link_;
  std::string temp_;
  ScopedFile file_{INVALID_HANDLE_VALUE};
  // Set only once this call has created the temporary file, and cleared when the file has
  // left that name, so nothing but our own file is ever deleted.
  bool temp_ours_ = false;
};

}  // namespace platform::win32
