/*
 * Answers each system call from lists in memory that a test fills beforehand and reads back
 * afterwards, so no registry, process or disk is touched. The calls work on shared state:
 * DeleteAtRestart appends to the list that KeepAtRestart takes paths out of, and LockFolder
 * records a hold that lasts until the returned lock is destroyed. A refusal is checked before
 * anything changes, so a refused call leaves its list as it was.
 */
#include "support/memory_system.h"

#include <algorithm>
#include <utility>

#include "common/paths.h"
#include "common/text.h"

namespace testing_support {

void MemorySystem::AddRunningProgram(std::string program_path, std::string image) {
  running_.push_back({std::move(program_path), std::move(image)});
}

namespace {

template <class Entries>
auto FindKey(Entries& entries, const std::string& key) {
  // The map orders keys by exact bytes, so its own find would miss "SAMPLE" stored as "Sample";
  // hence the scan.
  auto it = entries.begin();
  while (it != entries.end() && !text::EqualsIgnoreCase(it->first, key)) ++it;
  return it;
}

}  // namespace

core::Status MemorySystem::WriteUninstallEntry(const platform::UninstallEntry& entry) {
  // Without the erase, a key in another letter case would add a second entry beside the old one.
  if (const auto it = FindKey(entries_, entry.key); it != entries_.end()) entries_.erase(it);
  entries_[entry.key] = entry;
  return core::Status::Ok();
}

std::optional<std::string> MemorySystem::ClaimUninstallEntry(const std::string& key,
                                                             const std::string& install_location) {
  const auto it = FindKey(entries_, key);
  // An existing entry stays untouched, and its location tells the caller which folder holds the
  // key.
  if (it != entries_.end()) return it->second.install_location;
  platform::UninstallEntry claimed;
  claimed.key = key;
  claimed.install_location = install_location;
  entries_[key] = std::move(claimed);
  return install_location;
}

core::Status MemorySystem::DeleteUninstallEntry(const std::string& key,
                                                const std::optional<std::string>& install_location) {
  const auto it = FindKey(entries_, key);
  if (it == entries_.end()) return core::Status::Ok();
  // With no location given the entry goes unconditionally; one that names another folder leaves it
  // in place and still reports success.
  if (install_location && !text::EqualsIgnoreCase(paths::RemoveBackslash(it->second.install_location),
                                                  paths::RemoveBackslash(*install_location)))
    return core::Status::Ok();
  entries_.erase(it);
  return core::Status::Ok();
}

std::optional<std::string> MemorySystem::RunningImageOf(const std::string& program_path) {
  for (const Running& running : running_)
    if (text::EqualsIgnoreCase(running.program_path, program_path)) return running.image;
  return std::nullopt;
}

core::Status MemorySystem::CopyRunningProgram(const platform::PathBelow& target) {
  // Only the target path is noted; no file is created there.
  program_copies_.push_back(target.Full());
  return core::Status::Ok();
}

core::Status MemorySystem::DeleteAtRestart(const std::string& path) {
  if (restart_refusal_)
    return core::Status::Fail("Cannot have " + path + " removed at the next start. " + *restart_refusal_);
  restart_deletes_.push_back(path);
  return core::Status::Ok();
}

// Unlocks on destruction unless the test freed the folder meanwhile and another took it.
class MemorySystem::HeldFolder final : public platform::FolderLock {
 public:
  HeldFolder(MemorySystem& system, int holder) : system_(system), holder_(holder) {}
  ~HeldFolder() override { system_.Unlock(holder_); }

 private:
  // Used by the destructor, so the system must outlive every lock it hands out.
  MemorySystem& system_;
  int holder_;
};

bool MemorySystem::Locked(const std::string& folder) const {
  return std::ranges::any_of(held_, [&](const Held& held) { return text::EqualsIgnoreCase(held.folder, folder); });
}

void MemorySystem::Unlock(int holder) {
  // Matching by number protects a later holder: if hold 1 was freed and the folder retaken as 2,
  // destroying lock 1 removes nothing.
  std::erase_if(held_, [holder](const Held& held) { return held.holder == holder; });
}

core::Result<std::unique_ptr<platform::FolderLock>> MemorySystem::LockFolder(const std::string& path,
                                                                             std::chrono::milliseconds wait) {
  const auto same = [&path](const std::string& folder) { return text::EqualsIgnoreCase(folder, path); };
  if (std::ranges::any_of(held_, [&](const Held& held) { return same(held.folder); })) {
    lock_waits_.push_back(wait);
    const auto freed = std::ranges::find_if(freed_when_waited_for_, same);
    // Still held is a successful result with a null lock, not a failure. A zero wait leaves the
    // folder's mark for a later call.
    if (wait.count() == 0 || freed == freed_when_waited_for_.end()) return std::unique_ptr<platform::FolderLock>();
    // Each mark serves one wait.
    freed_when_waited_for_.erase(freed);
    std::erase_if(held_, [&](const Held& held) { return same(held.folder); });
  }
  held_.push_back({path, ++last_holder_});
  return std::unique_ptr<platform::FolderLock>(std::make_unique<HeldFolder>(*this, last_holder_));
}

core::Status MemorySystem::KeepAtRestart(const std::vector<std::string>& paths) {
  if (keep_refusal_) return core::Status::Fail("Cannot take back the removals at the next start. " + *keep_refusal_);
  // Repeated requests for a path all go; paths not pending are ignored.
  std::erase_if(restart_deletes_, [&](const std::string& pending) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& path) { return text::EqualsIgnoreCase(path, pending); });
  });
  return core::Status::Ok();
}

}  // namespace testing_support
