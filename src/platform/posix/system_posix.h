#pragma once
// The system's services on POSIX systems; each file of the backend defines the members of
// its own service (uninstall_entry.cpp, running_programs.cpp, system_posix.cpp).

#include "platform/system.h"

namespace platform::posix {

class PosixSystem : public System {
 public:
  Status WriteUninstallEntry(const UninstallEntry& entry) override;
  bool WritesForEveryUser() override;
  Status DeleteUninstallEntry(const std::string& key) override;
  std::optional<std::string> RunningImageOf(const std::string& program_path) override;
  std::string ProgramPath() override;
  Status CopyRunningProgram(const PathBelow& target) override;
  Status DeleteAtRestart(const std::string& path) override;
};

}  // namespace platform::posix
