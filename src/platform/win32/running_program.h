#pragma once
// Setup.exe's own image, for the copy it leaves as the uninstaller. Copied by its path at
// the end of the run, it would be whatever stands at that path then: in a downloads folder
// anyone can rename the running program away and put a file of theirs in its place, which
// the elevated run would then register. So the image is opened once at the start, shared
// for reading only, which keeps it from being changed or renamed while the run lasts, and
// the copy is read from that handle.

#include "platform/platform.h"

namespace platform::win32 {

// Opens the running program's image and holds it for the rest of the run; once is enough.
// NativeSystem::CopyRunningProgram copies from it, and fails when it was not held.
Status HoldRunningProgram();

}  // namespace platform::win32
