// No registry, so no list of installed programs to appear in: langpack, the one front end
// here, undoes an install from its record alone.
#include "platform/posix/system_posix.h"

namespace platform::posix {

Status PosixSystem::WriteUninstallEntry(const UninstallEntry&) { return Status::Ok(); }

bool PosixSystem::WritesForEveryUser() { return false; }

Status PosixSystem::DeleteUninstallEntry(const std::string&) { return Status::Ok(); }

}  // namespace platform::posix
