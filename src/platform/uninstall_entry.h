#pragma once
// The entry of the system's list of installed programs ("Apps & features") through which
// a user removes what Setup.exe installed: a key below
// Software\Microsoft\Windows\CurrentVersion\Uninstall. A system without a registry has no
// such list; there the calls do nothing and succeed.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform {

struct UninstallEntry {
  std::string key;  // the name of the entry's own key
  std::string display_name;
  std::string display_version;
  std::string publisher;
  std::string install_location;
  std::string uninstall_string;
  std::string quiet_uninstall_string;
  uint32_t estimated_size_kb = 0;
};

// Writes the entry for every user (HKEY_LOCAL_MACHINE) where the process may, as an
// elevated Setup.exe may, and else for the user alone (HKEY_CURRENT_USER). NoModify and
// NoRepair are set: the entry can only remove.
Status WriteUninstallEntry(const UninstallEntry& entry);

// Whether WriteUninstallEntry writes the machine's list, as only an elevated process may;
// never where there is no list.
bool WritesForEveryUser();

// Removes the entry wherever it is; an entry that is not there is no failure.
Status DeleteUninstallEntry(const std::string& key);

}  // namespace platform
