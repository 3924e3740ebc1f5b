#include "support/memory_system.h"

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
  auto it = entries.begin();
  while (it != entries.end() && !text::EqualsIgnoreCase(it->first, key)) ++it;
  return it;
}

}  // namespace

core::Status MemorySystem::WriteUninstallEntry(const platform::UninstallEntry& entry) {
  if (const auto it = FindKey(entries_, entry.key); it != entries_.end()) entries_.erase(it);
  entries_[entry.key] = entry;
  return core::Status::Ok();
}

std::optional<std::string> MemorySystem::UninstallEntryLocation(const std::string& key) {
  const auto it = FindKey(entries_, key);
  if (it == entries_.end()) return std::nullopt;
  return it->second.install_location;
}

core::Status MemorySystem::DeleteUninstallEntry(const std::string& key,
                                                const std::optional<std::string>& install_location) {
  const auto it = FindKey(entries_, key);
  if (it == entries_.end()) return core::Status::Ok();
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
  program_copies_.push_back(target.Full());
  return core::Status::Ok();
}

core::Status MemorySystem::DeleteAtRestart(const std::string& path) {
  if (restart_refusal_)
    return core::Status::Fail("Cannot have " + path + " removed at the next start. " + *restart_refusal_);
  restart_deletes_.push_back(path);
  return core::Status::Ok();
}

}  // namespace testing_support
