#pragma once
// The system's services in memory, beside MemoryPlatform: a list of installed programs, a
// list of running programs the test sets, and the removals asked for at the next start,
// kept in order. Paths compare with the letter case ignored, as Windows names one file, and
// so do the list's keys, as the registry names one key.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"

namespace testing_support {

class MemorySystem : public platform::System {
 public:
  // --- set-up ---
  void SetProgramPath(std::string path) { program_path_ = std::move(path); }
  void SetWritesForEveryUser(bool every_user) { every_user_ = every_user; }
  // A process whose program is the file at program_path, its image named `image`.
  void AddRunningProgram(std::string program_path, std::string image);
  // Every later DeleteAtRestart fails with `reason` and asks for nothing, as Windows does
  // for anyone but an administrator.
  void RefuseDeleteAtRestart(std::string reason) { restart_refusal_ = std::move(reason); }

  // --- inspection ---
  // By key as last written; a key written in another letter case replaces the entry.
  const std::map<std::string, platform::UninstallEntry>& Entries() const { return entries_; }
  const std::vector<std::string>& DeletesAtRestart() const { return restart_deletes_; }
  const std::vector<std::string>& ProgramCopies() const { return program_copies_; }  // by target

  // --- platform::System ---
  core::Status WriteUninstallEntry(const platform::UninstallEntry& entry) override;
  bool WritesForEveryUser() override { return every_user_; }
  std::optional<std::string> UninstallEntryLocation(const std::string& key) override;
  core::Status DeleteUninstallEntry(const std::string& key, const std::optional<std::string>& install_location) override;
  std::optional<std::string> RunningImageOf(const std::string& program_path) override;
  std::string ProgramPath() override { return program_path_; }
  core::Status CopyRunningProgram(const platform::PathBelow& target) override;
  core::Status DeleteAtRestart(const std::string& path) override;

 private:
  struct Running {
    std::string program_path;
    std::string image;
  };

  std::string program_path_ = "C:\\Downloads\\Setup.exe";
  bool every_user_ = false;
  std::vector<Running> running_;
  std::optional<std::string> restart_refusal_;
  std::map<std::string, platform::UninstallEntry> entries_;
  std::vector<std::string> restart_deletes_;
  std::vector<std::string> program_copies_;
};

}  // namespace testing_support
