#pragma once
// An in-memory file system, registry and user name with the Windows rules the core relies
// on (letter case ignored in paths, copies that create no folder), for tests that need
// what a real disk cannot give on demand: a registry value, an unknown user, a fixed order
// of directory entries, an operation that fails.
//
// Every operation passes through one gate that counts it and applies the failures set up
// with FailOn, so new kinds of fault (the Nth operation, say) go in one place.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace testing_support {

class MemoryPlatform : public platform::Platform {
 public:
  enum class Op { ReadFile, WriteFileAtomic, FindFiles, CopyFile, ForceDirectories, ReadClassesRootDefault };

  // --- set-up ---
  void AddFolder(std::string_view path);  // with every folder above it
  void AddFile(std::string_view path, std::string_view bytes);  // with its folders
  void SetRegistryDefault(std::string_view key, std::optional<std::string> value);
  void SetRegistryFailure(std::string_view key, std::string message);
  void SetUserName(std::optional<std::string> name) { user_name_ = std::move(name); }
  // Every later `op` on `path` (a copy's source or target) fails, naming the path and `reason`.
  void FailOn(Op op, std::string_view path, std::string reason = "Access is denied.");

  // --- inspection ---
  bool HasFile(std::string_view path) const;
  bool HasFolder(std::string_view path) const;
  std::string Bytes(std::string_view path) const;  // empty when there is no such file
  // The files below a folder as paths relative to it, in sorted order.
  std::vector<std::string> FilesBelow(std::string_view folder) const;
  int Operations() const { return operations_; }

  // --- platform::Platform ---
  platform::Result<std::string> ReadFile(const std::string& path) override;
  platform::Status WriteFileAtomic(const std::string& path, std::string_view bytes) override;
  platform::Result<std::vector<platform::DirEntry>> FindFiles(const std::string& pattern,
                                                              platform::SearchMask mask) override;
  platform::Status CopyFile(const std::string& source, const std::string& target) override;
  platform::Status ForceDirectories(const std::string& path) override;
  platform::Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) override;
  std::optional<std::string> CurrentUserName() override { return user_name_; }

 private:
  struct Node {
    std::string path;  // as first given
    bool folder = false;
    std::string bytes;
  };
  struct Fault {
    Op op;
    std::string key;
    std::string reason;
  };

  platform::Status Gate(Op op, const std::string& path);
  const Node* Find(std::string_view path) const;
  bool ParentExists(std::string_view path) const;

  std::map<std::string, Node> nodes_;  // by upper-cased path without a trailing "\"
  std::map<std::string, platform::Result<std::optional<std::string>>> registry_;
  std::optional<std::string> user_name_ = "tester";
  std::vector<Fault> faults_;
  int operations_ = 0;
};

}  // namespace testing_support
