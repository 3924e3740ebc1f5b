// No registry, so no list of installed programs to appear in: langpack, the one front end
// here, undoes an install from its record alone.
#include "platform/uninstall_entry.h"

namespace platform {

Status WriteUninstallEntry(const UninstallEntry&) { return Status::Ok(); }

bool WritesForEveryUser() { return false; }

Status DeleteUninstallEntry(const std::string&) { return Status::Ok(); }

}  // namespace platform
