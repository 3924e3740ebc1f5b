// No registry, so no list of installed programs to appear in: langpack, the one front end
// here, undoes an install from its record alone.
#include "platform/native_system.h"

namespace platform {

Status NativeSystem::WriteUninstallEntry(const UninstallEntry&) { return Status::Ok(); }

bool NativeSystem::WritesForEveryUser() { return false; }

std::optional<std::string> NativeSystem::ClaimUninstallEntry(const std::string&, const std::string&) {
  return std::nullopt;
}

Status NativeSystem::DeleteUninstallEntry(const std::string&, const std::optional<std::string>&) { return Status::Ok(); }

}  // namespace platform
