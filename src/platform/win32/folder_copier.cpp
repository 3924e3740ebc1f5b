#include "platform/win32/folder_copier.h"

#include <string>
#include <utility>

#include "platform/win32/file_copy.h"
#include "platform/win32/file_placement.h"
#include "platform/win32/opened_entry.h"
#include "platform/win32/system_message.h"

namespace platform::win32 {

namespace {

// A look by name alone, after the folders on the way were entered: whether a replacement
// will meet anything there. What cannot be looked at counts as something.
bool NameTaken(const std::string& path) {
  if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = ::GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

}  // namespace

Win32FolderCopier::Win32FolderCopier(PathBelow source_folder, PathBelow target_folder)
    : source_folder_(std::move(source_folder)),
      target_folder_(std::move(target_folder)),
      source_along_(HeldAlong(source_folder_.root, source_folder_.rest)),
      target_along_(HeldAlong(target_folder_.root, target_folder_.rest)) {}

// The bytes are read from the very file that was checked, and the folders on both sides
// stay held until the new file is in place. Only the bytes are copied: the new file has
// attributes of its own, so a read-only pack file does not make the installed one
// read-only.
Status Win32FolderCopier::CopyAs(std::string_view source_name, std::string_view target_name,
                                 const BeforeWrite& before_write) {
  const std::string from = PathBelow{source_folder_.root, source_folder_.rest + std::string(source_name)}.Full();
  const std::string to = PathBelow{target_folder_.root, target_folder_.rest + std::string(target_name)}.Full();
  if (Status s = EnterOnce(source_, source_folder_, kLinkInPack, "Cannot open file", from); !s.ok()) return s;
  const OpenedEntry in = source_->Open(source_name, GENERIC_READ, FILE_SHARE_READ);
  if (!in.opened()) return FileFailure("Cannot open file", from, in.error());
  if (in.is_link()) return Status::LinkRefused(from, kLinkInPack);
  if (in.is_folder()) return FileFailure("Cannot open file", from, ERROR_ACCESS_DENIED);
  if (Status s = EnterOnce(target_, target_folder_, kLinkOnTheWay, "Cannot create file", to); !s.ok()) return s;
  std::string bytes;
  if (before_write) {
    auto read = ReadOpened(in.handle(), from);
    if (!read.ok()) return read.status();
    bytes = std::move(read).value();
    // The record looks at the target only where it needs to know.
    if (Status told = before_write({bytes, [&to] { return NameTaken(to); }}); !told.ok()) return told;
  }
  Replacement out(*target_, std::string(target_name), to);
  if (Status begun = out.Begin(); !begun.ok()) return begun;
  if (!before_write) {
    if (Status copied = CopyBytes(in.handle(), out.file(), from, to); !copied.ok()) return copied;
  } else if (!WriteAll(out.file(), bytes)) {
    const DWORD error = ::GetLastError();
    return FileFailure("Cannot write file", to, error);
  }
  return out.Finish();
}

}  // namespace platform::win32
