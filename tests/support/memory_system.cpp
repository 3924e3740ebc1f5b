#include "support/memory_system.h"

#include <algorithm>
#include <utility>

#include "common/text.h"

namespace testing_support {

void MemorySystem::AddRunningProgram(std::string program_path, std::string image) {
  running_.push_back({std::move(program_path), std::move(image)});
}

core::Status MemorySystem::WriteUninstallEntry(const platform::UninstallEntry& entry) {
  entries_[entry.key] = entry;
  return core::Status::Ok();
}

core::Status MemorySystem::DeleteUninstallEntry(const std::string& key) {
  entries_.erase(key);
  return core::Status::Ok();
}

std::optional<std::string> MemorySystem::RunningImageOf(const std::string& program_path) {
  for (const Running& running : running_)
    if (text::EqualsIgnoreCase(running.program_path, program_path)) return running.image;
  return std::nullopt;
}

core::Status MemorySystem::CopyRunningProgram(const platform::PathBelow& target) {
  program_copies_.push_back(target.Full());
  return core::Status::Ok();
}

core::Status MemorySystem::DeleteAtRestart(const std::string& path) {
  if (restart_refusal_)
    return core::Status::Fail("Cannot have " + path + " removed at the next start. " + *restart_refusal_);
  restart_deletes_.push_back(path);
  return core::Status::Ok();
}

core::Status MemorySystem::KeepAtRestart(const std::vector<std::string>& paths) {
  if (keep_refusal_) return core::Status::Fail("Cannot take back the removals at the next start. " + *keep_refusal_);
  std::erase_if(restart_deletes_, [&](const std::string& pending) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& path) { return text::EqualsIgnoreCase(path, pending); });
  });
  return core::Status::Ok();
}

}  // namespace testing_support
