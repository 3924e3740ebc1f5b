#pragma once
// An in-memory file system, registry and user name with the Windows rules the core relies
// on (letter case ignored in paths, copies that create no folder), for tests that need
// what a real disk cannot give on demand: a registry value, an unknown user, a fixed order
// of directory entries, an operation that fails.
//
// Every operation passes through one gate that counts it and applies the failures set up
// with FailOn or FailOperation. The atomic write passes the gate once for each of its steps
// (create the temporary file, write it, flush it, replace the target), so a fault can hit
// any of them, and a failed step removes its temporary file as the real backends do.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace testing_support {

class MemoryPlatform : public platform::Platform {
 public:
  // WriteFileAtomic stands for the first step of an atomic write, the creation of its
  // temporary file; WriteTemp, FlushTemp and ReplaceTarget are the steps after it.
  enum class Op {
    ReadFile, WriteFileAtomic, WriteTemp, FlushTemp, ReplaceTarget,
    FindFiles, CopyFile, ForceDirectories, ReadClassesRootDefault, AppendToFile, DeleteFile, RemoveFolder,
  };

  // One atomic write as the caller asked for it, and whether it reported success.
  struct WriteAttempt {
    std::string path;
    std::string bytes;
    bool ok = false;
  };

  // --- set-up ---
  void AddFolder(std::string_view path);  // with every folder above it
  void AddFile(std::string_view path, std::string_view bytes);  // with its folders
  // A symbolic link or junction, with its folders; nothing is reached through it.
  void AddLink(std::string_view path, bool names_folder);
  void SetRegistryDefault(std::string_view key, std::optional<std::string> value);
  void SetRegistryFailure(std::string_view key, std::string message);
  void SetUserName(std::optional<std::string> name) { user_name_ = std::move(name); }
  // The desk user, with where the name came from; until set, the user name's, as the process's own.
  void SetDeskUser(platform::DeskUser user) { desk_user_ = std::move(user); }
  // Every later `op` on `path` (a copy's source or target) fails, naming the path and `reason`.
  void FailOn(Op op, std::string_view path, std::string reason = "Access is denied.");
  // The operation that passes the gate as the nth (counting from 1, set-up not counted)
  // fails with `reason`; InjectedFailure() then holds the message it returned.
  void FailOperation(int n, std::string reason = "Injected fault.");
  // The nth operation and every one after it fail, as for a process killed there: nothing
  // after it reaches the disk.
  void FailFrom(int n, std::string reason = "Killed.");
  // Drops the fault set up with FailOperation or FailFrom, reached or not.
  void Revive() { failing_operation_ = dead_from_ = 0; }

  // --- inspection ---
  bool HasFile(std::string_view path) const;
  bool HasFolder(std::string_view path) const;
  bool HasLink(std::string_view path) const;
  std::string Bytes(std::string_view path) const;  // empty when there is no such file
  // The files below a folder as paths relative to it, in sorted order.
  std::vector<std::string> FilesBelow(std::string_view folder) const;
  // Everything below a folder by path relative to it, upper-cased: a folder with a
  // trailing "\" and no bytes, a file with its bytes, a link as "-> link".
  std::map<std::string, std::string> Tree(std::string_view folder) const;
  int Operations() const { return operations_; }
  const std::optional<std::string>& InjectedFailure() const { return injected_failure_; }
  const std::vector<WriteAttempt>& WriteAttempts() const { return write_attempts_; }
  // The temporary files of atomic writes still on the disk.
  size_t TempFilesLeft() const { return temp_files_.size(); }

  // --- platform::Platform ---
  core::Result<std::string> ReadFile(const std::string& path) override;
  core::Status WriteFileAtomic(const std::string& path, std::string_view bytes) override;
  // Pass the gate as ReadFile and WriteFileAtomic do, and count among the write attempts.
  core::Result<std::string> ReadFileBelow(const platform::PathBelow& path) override;
  core::Status SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) override;
  core::Result<std::vector<platform::DirEntry>> FindFiles(const std::string& pattern,
                                                              platform::SearchMask mask) override;
  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) override;
  core::Status ForceDirectories(const platform::PathBelow& path) override;
  core::Status CheckNoLinks(const platform::PathBelow& path) override;
  core::Status AppendToFile(const std::string& path, std::string_view bytes) override;
  core::Status DeleteFile(const platform::PathBelow& path) override;
  core::Status RemoveFolder(const platform::PathBelow& path) override;
  core::Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) override;
  std::optional<std::string> CurrentUserName() override { return user_name_; }
  platform::DeskUser FindDeskUser() override { return desk_user_ ? *desk_user_ : Platform::FindDeskUser(); }
  // The tests' paths start at a drive; anything else is taken from C:\, their current folder.
  core::Result<std::string> AbsolutePath(const std::string& path) override {
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\' ? path : "C:\\" + path;
  }

 private:
  struct Node {
    std::string path;  // as first given
    bool folder = false;  // for a link: what it names
    std::string bytes;
    bool link = false;
  };
  struct Fault {
    Op op;
    std::string key;
    std::string reason;
  };

  core::Status Gate(Op op, const std::string& path);
  core::Status WriteSteps(const std::string& path, std::string_view bytes);
  const Node* Find(std::string_view path) const;
  bool ParentExists(std::string_view path) const;
  // The first link among the parts of `rest` below `root`, the last part too when asked.
  std::optional<std::string> LinkOnTheWay(const platform::PathBelow& path, bool last_part) const;

  std::map<std::string, Node> nodes_;  // by upper-cased path without a trailing "\"
  std::map<std::string, core::Result<std::optional<std::string>>> registry_;
  std::optional<std::string> user_name_ = "tester";
  std::optional<platform::DeskUser> desk_user_;
  std::vector<Fault> faults_;
  int operations_ = 0;
  int failing_operation_ = 0;  // 0: none
  int dead_from_ = 0;          // 0: none
  std::string failing_reason_;
  std::optional<std::string> injected_failure_;
  std::vector<WriteAttempt> write_attempts_;
  int temp_files_made_ = 0;
  std::set<std::string> temp_files_;  // by key
};

}  // namespace testing_support
