#pragma once
// The system's services in memory, beside MemoryPlatform: a list of installed programs, a
// list of running programs the test sets, and the removals asked for at the next start,
// kept in order until taken back. Paths compare with the letter case ignored, as Windows names one file.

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
  // Every later KeepAtRestart fails with `reason` and takes nothing back.
  void RefuseKeepAtRestart(std::string reason) { keep_refusal_ = std::move(reason); }

  // --- inspection ---
  const std::map<std::string, platform::UninstallEntry>& Entries() const { return entries_; }  // by key
  const std::vector<std::string>& DeletesAtRestart() const { return restart_deletes_; }
  const std::vector<std::string>& ProgramCopies() const { return program_copies_; }  // by target

  // --- platform::System ---
  core::Status WriteUninstallEntry(const platform::UninstallEntry& entry) override;
  bool WritesForEveryUser() override { return every_user_; }
  core::Status DeleteUninstallEntry(const std::string& key) override;
  std::optional<std::string> RunningImageOf(const std::string& program_path) override;
  std::string ProgramPath() override { return program_path_; }
  core::Status CopyRunningProgram(const platform::PathBelow& target) override;
  core::Status DeleteAtRestart(const std::string& path) override;
  core::Status KeepAtRestart(const std::vector<std::string>& paths) override;

 private:
  struct Running {
    std::string program_path;
    std::string image;
  };

  std::string program_path_ = "C:\\Downloads\\Setup.exe";
  bool every_user_ = false;
  std::vector<Running> running_;
  std::optional<std::string> restart_refusal_;
  std::optional<std::string> keep_refusal_;
  std::map<std::string, platform::UninstallEntry> entries_;
  std::vector<std::string> restart_deletes_;
  std::vector<std::string> program_copies_;
};

}  // namespace testing_support
