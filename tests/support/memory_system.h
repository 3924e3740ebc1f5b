#pragma once
// The system's services in memory, beside MemoryPlatform: a list of installed programs, a
// list of running programs the test sets, the removals asked for at the next start, kept
// in order until taken back, and folder locks, whose waits end at once unless the test
// frees the holder. Paths compare with the letter case ignored, as Windows names one file,
// and so do the list's keys, as the registry names one key.

#include <chrono>
#include <map>
#include <memory>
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
  // The next lock of `folder` that has to wait for its holder finds it freed, as when the
  // holder ends within the wait.
  void FreeWhenWaitedFor(std::string folder) { freed_when_waited_for_.push_back(std::move(folder)); }
  // Every later KeepAtRestart fails with `reason` and takes nothing back.
  void RefuseKeepAtRestart(std::string reason) { keep_refusal_ = std::move(reason); }

  // --- inspection ---
  // By key as last written; a key written in another letter case replaces the entry.
  const std::map<std::string, platform::UninstallEntry>& Entries() const { return entries_; }
  const std::vector<std::string>& DeletesAtRestart() const { return restart_deletes_; }
  const std::vector<std::string>& ProgramCopies() const { return program_copies_; }  // by target
  bool Locked(const std::string& folder) const;
  // The wait of every LockFolder that found the folder held, in order.
  const std::vector<std::chrono::milliseconds>& LockWaits() const { return lock_waits_; }

  // --- platform::System ---
  core::Status WriteUninstallEntry(const platform::UninstallEntry& entry) override;
  bool WritesForEveryUser() override { return every_user_; }
  std::optional<std::string> ClaimUninstallEntry(const std::string& key, const std::string& install_location) override;
  core::Status DeleteUninstallEntry(const std::string& key, const std::optional<std::string>& install_location) override;
  std::optional<std::string> RunningImageOf(const std::string& program_path) override;
  std::string ProgramPath() override { return program_path_; }
  core::Status CopyRunningProgram(const platform::PathBelow& target) override;
  core::Status DeleteAtRestart(const std::string& path) override;
  core::Result<std::unique_ptr<platform::FolderLock>> LockFolder(const std::string& path,
                                                                 std::chrono::milliseconds wait) override;
  core::Status KeepAtRestart(const std::vector<std::string>& paths) override;

 private:
  class HeldFolder;
  struct Held {
    std::string folder;
    int holder = 0;
  };
  void Unlock(int holder);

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
  std::vector<Held> held_;
  int last_holder_ = 0;
  std::vector<std::string> freed_when_waited_for_;
  std::vector<std::chrono::milliseconds> lock_waits_;
};

}  // namespace testing_support
