#pragma once
// The system's services on Windows; each file of the backend defines the members of its
// own service (uninstall_entry.cpp, running_programs.cpp, system_win32.cpp).

#include "platform/system.h"

namespace platform::win32 {

class Win32System : public System {
 public:
  Status WriteUninstallEntry(const UninstallEntry& entry) override;
  bool WritesForEveryUser() override;
  Status DeleteUninstallEntry(const std::string& key) override;
  std::optional<std::string> RunningImageOf(const std::string& program_path) override;
  std::string ProgramPath() override;
  Status CopyRunningProgram(const PathBelow& target) override;
  Status DeleteAtRestart(const std::string& path) override;
};

}  // namespace platform::win32
