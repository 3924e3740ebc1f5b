// The program's own path and the removals at the next start; the system's other services
// are in files of their own.

#include <unistd.h>

#include "common/display_text.h"
#include "platform/native_system.h"

namespace platform {

std::string NativeSystem::ProgramPath() {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return std::string();
  buffer.resize(static_cast<size_t>(n));
  return ToCorePath(buffer);
}

// Only Setup.exe leaves a copy of itself as the uninstaller, and it runs on Windows alone.
Status NativeSystem::CopyRunningProgram(const PathBelow& target) {
  return Status::Fail("Cannot copy the running program to " + display::Quoted(target.Full()) +
                      ": only Setup.exe on Windows leaves an uninstaller");
}

// No system here deletes a file at its next start on a program's word; whoever asks is
// told, and the file stays.
Status NativeSystem::DeleteAtRestart(const std::string& path) {
  return Status::Fail("Cannot have " + display::Quoted(path) +
                      " removed at the next start: this system has no removals at its start");
}

// Nothing is ever pending here, so nothing is to take back.
Status NativeSystem::KeepAtRestart(const std::vector<std::string>&) { return Status::Ok(); }

System& TheSystem() {
  static NativeSystem instance;
  return instance;
}

}  // namespace platform
