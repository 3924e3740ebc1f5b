/*
 * Keeps one read handle on the program's own image and later writes a copy from it.
 * HoldRunningProgram puts the handle, or the reason it could not be had, in a single process-wide
 * record. CopyRunningProgram reads that record, so it has to be called afterwards, and its bytes
 * reach the target's name only in Finish.
 */
#include "platform/win32/running_program.h"

#include <windows.h>

#include <optional>
#include <string>

#include "common/paths.h"
#include "platform/native_system.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/file_copy.h"
#include "platform/win32/file_placement.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform::win32 {

namespace {

constexpr char kRunningProgram[] = "the running program";

std::wstring RunningProgramPath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    // A result equal to the buffer's size means the path was cut short, so the buffer doubles, 260
    // to 520 to 1040 characters, until it fits. A failed call gives 0 and so an empty path.
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) return buffer.substr(0, n);
    buffer.resize(buffer.size() * 2);
  }
}

// The image, or why it could not be held.
struct Held {
  ScopedFile file{INVALID_HANDLE_VALUE};
  std::optional<Status> failure;
};

Held& TheHeld() {
  static Held held;
  return held;
}

}  // namespace

Status HoldRunningProgram() {
  Held& held = TheHeld();
  // A handle already held is kept; after a failure, another call tries again.
  if (held.file.valid()) return Status::Ok();
  const std::wstring path = RunningProgramPath();
  // No write and no delete sharing: while this handle is open nobody can write to the
  // image, nor rename or delete it.
  held.file = ScopedFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (held.file.valid()) {
    held.failure.reset();
    return Status::Ok();
  }
  const DWORD error = ::GetLastError();
  held.failure = FileFailure("Cannot hold open the running program", AnsiTextToShow(path), error);
  return *held.failure;
}

}  // namespace platform::win32

namespace platform {

Status NativeSystem::CopyRunningProgram(const PathBelow& target) {
  const win32::Held& held = win32::TheHeld();
  if (!held.file.valid())
    return held.failure ? *held.failure : Status::Fail("The running program was not held open from its start");
  const std::string to = target.Full();
  LARGE_INTEGER start{};
  // The handle keeps its position between calls, so without this rewind a second copy would start
  // where the first stopped reading.
  if (!::SetFilePointerEx(held.file.get(), start, nullptr, FILE_BEGIN)) {
    const DWORD error = ::GetLastError();
    return win32::FileFailure("Cannot read file", win32::kRunningProgram, error);
  }
  win32::HeldFolders folders(target.root);
  if (Status s =
          win32::EnterExisting(folders, paths::ExtractFilePath(target.rest), kLinkOnTheWay, "Cannot create file", to);
      !s.ok())
    return s;
  // Declared after folders, which it keeps a reference to, so it is destroyed first; on an early
  // return its destructor removes the temporary file.
  win32::Replacement out(folders, paths::ExtractFileName(target.rest), to);
  if (Status begun = out.Begin(); !begun.ok()) return begun;
  if (Status copied = win32::CopyBytes(held.file.get(), out.file(), win32::kRunningProgram, to); !copied.ok())
    return copied;
  return out.Finish();
}

}  // namespace platform
