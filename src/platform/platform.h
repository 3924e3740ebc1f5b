#pragma once
// The platform layer: the few operating-system services the installer needs. The core
// speaks Windows paths ("\" separators); a backend maps them to its own at its edge.
//
// Everything the core does to the outside world goes through a Platform, so tests can
// put an in-memory or a fault-injecting backend in place of the real one.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The outcome of an operation that can fail; the message names the file and the reason.
class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Fail(std::string message) { return Status(std::move(message)); }
  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
  bool failed_ = false;
  std::string message_;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status failure) : failure_(std::move(failure)) {}  // NOLINT
  bool ok() const { return value_.has_value(); }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  const std::string& message() const { return failure_.message(); }
  const Status& status() const { return failure_; }

 private:
  std::optional<T> value_;
  Status failure_ = Status::Ok();
};

// The directory search masks of the run-time library; hidden and system entries are never
// delivered by either.
enum class SearchMask {
  FoldersAndFiles = 48,  // folder (16) + archive (32)
  FilesOnly = 32,
};

struct DirEntry {
  std::string name;
  bool is_folder = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual Result<std::string> ReadFile(const std::string& path) = 0;
  // Writes a temporary file beside the target, then replaces the target with it, so a
  // crash or a full disk leaves either the old or the new content, never a mix.
  virtual Status WriteFileAtomic(const std::string& path, std::string_view bytes) = 0;
  // Entries matching a pattern such as "C:\dir\*.ini", in the file system's order.
  // A missing folder or no match is an empty list, not a failure.
  virtual Result<std::vector<DirEntry>> FindFiles(const std::string& pattern, SearchMask mask) = 0;
  // Replaces an existing target; creates no folder.
  virtual Status CopyFile(const std::string& source, const std::string& target) = 0;
  // Creates every missing folder along the path; an empty path is an error.
  virtual Status ForceDirectories(const std::string& path) = 0;
  // The default value of HKEY_CLASSES_ROOT\key: absent when the key or the value is
  // missing; a failure when the value is not text.
  virtual Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) = 0;
  // The user name of the process; absent when the system cannot supply it.
  virtual std::optional<std::string> CurrentUserName() = 0;
};

// The backend of the running system.
Platform& SystemPlatform();

// The running program's folder, up to and including its last "\"; computed once.
const std::string& ProgramDir();

// Standard output and error carry bytes unchanged (no CR inserted before LF on Windows),
// so values holding CR LF print as they are stored.
void UseBinaryStandardStreams();

// Converts between the core's Windows paths and the system's own (identity on Windows).
std::string ToCorePath(std::string_view native_path);
std::string ToNativePath(std::string_view core_path);

}  // namespace platform
