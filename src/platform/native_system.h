#pragma once
// The system's services of the backend compiled in, for the backends' own files: each file
// defines the members of its service (uninstall_entry.cpp, running_programs.cpp,
// running_program.cpp, folder_lock.cpp, system_*.cpp; on Windows also pending_removals.cpp).

#include "platform/system.h"

namespace platform {

class NativeSystem final : public System {
 public:
  Status WriteUninstallEntry(const UninstallEntry& entry) override;
  bool WritesForEveryUser() override;
  std::optional<std::string> ClaimUninstallEntry(const std::string& key, const std::string& install_location) override;
  Status DeleteUninstallEntry(const std::string& key, const std::optional<std::string>& install_location) override;
  std::optional<std::string> RunningImageOf(const std::string& program_path) override;
  std::string ProgramPath() override;
  Status CopyRunningProgram(const PathBelow& target) override;
  Status DeleteAtRestart(const std::string& path) override;
  Result<std::unique_ptr<FolderLock>> LockFolder(const std::string& path, std::chrono::milliseconds wait) override;
  Status KeepAtRestart(const std::vector<std::string>& paths) override;
};

}  // namespace platform
