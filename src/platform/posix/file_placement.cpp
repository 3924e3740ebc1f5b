#include "platform/posix/file_placement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

#include "platform/posix/posix_io.h"

namespace platform::posix {

namespace {

constexpr mode_t kNewFileMode = 0644;

// What a path holds before a file replaces it.
struct Existing {
  bool exists = false;
  bool is_folder = false;
  mode_t mode = kNewFileMode;  // a new file's, or the old file's permission bits
};

Existing LookUp(const std::string& native) {
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return {};
  return {true, S_ISDIR(st.st_mode), static_cast<mode_t>(st.st_mode & 07777)};
}

Status Failure(const char* what, const std::string& core_path, int error) {
  return Status::Fail(std::string(what) + " " + Quoted(core_path) + ". " + Reason(error));
}

// A folder in the way of a copy means the file cannot be created; a save fails to write.
const char* FolderInTheWay(Placement placement) {
  return placement == Placement::Copy ? "Cannot create file" : "Cannot write file";
}

bool Durable(Placement placement) { return placement == Placement::Save; }

std::string FolderOf(const std::string& native) {
  const size_t slash = native.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

// The process's file creation mask, read once. Unknown, it counts as one that strips
// every bit, so that a new file always gets its mode set.
mode_t ReadCreationMask() {
  FileDescriptor status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  char buffer[4096];
  const ssize_t n = status.valid() ? ::read(status.get(), buffer, sizeof buffer - 1) : -1;
  if (n <= 0) return 0777;
  buffer[n] = '\0';
  const char* field = std::strstr(buffer, "\nUmask:");
  if (field == nullptr) return 0777;
  return static_cast<mode_t>(std::strtoul(field + 7, nullptr, 8) & 0777);
}

mode_t CreationMask() {
  static const mode_t mask = ReadCreationMask();
  return mask;
}

// An unnamed file is linked by its descriptor where the process may (CAP_DAC_READ_SEARCH),
// else by its name under /proc. A way that fails for want of the right or of /proc is not
// tried again; a missing folder fails the same way, which only costs the shortcut.
std::atomic<bool> link_by_descriptor{true};
std::atomic<bool> link_by_proc_name{true};

bool CanLinkUnnamed() { return link_by_descriptor || link_by_proc_name; }

// Gives the unnamed file behind fd the name `native`; false with errno set (EEXIST when
// the name is taken).
bool LinkUnnamed(int fd, const std::string& native) {
  if (link_by_descriptor) {
    if (::linkat(fd, "", AT_FDCWD, native.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    link_by_descriptor = false;
  }
  if (link_by_proc_name) {
    char proc_name[32];
    std::snprintf(proc_name, sizeof proc_name, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc_name, AT_FDCWD, native.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    link_by_proc_name = false;
  }
  errno = EOPNOTSUPP;
  return false;
}

// The names mkstemp would pick: the target's, ".tmp-" and six letters or digits.
std::string TempNameBeside(const std::string& native) {
  static constexpr std::string_view kSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::minstd_rand random(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(0, kSymbols.size() - 1);
  std::string name = native + ".tmp-";
  for (int i = 0; i < 6; ++i) name += kSymbols[pick(random)];
  return name;
}

bool LinkUnderTempName(int fd, const std::string& native, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempNameBeside(native);
    if (LinkUnnamed(fd, temp)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// A file written unnamed in the target's folder: it gets the target's name in one step
// when the name is free, and else a temporary name and then the target's by a rename.
// Nothing when it cannot be linked at all: the caller goes the named way then.
std::optional<Status> PlaceUnnamed(FileDescriptor& fd, const std::string& core_path, const std::string& target,
                                   const FillFile& fill, Placement placement) {
  if (((CreationMask() & kNewFileMode) != 0 && ::fchmod(fd.get(), kNewFileMode) != 0) || !fill(fd.get()) ||
      (Durable(placement) && ::fsync(fd.get()) != 0))
    return Failure("Cannot write file", core_path, errno);
  if (LinkUnnamed(fd.get(), target)) {
    if (::close(fd.release()) == 0) return Status::Ok();
    const int error = errno;
    ::unlink(target.c_str());  // the name was free: nothing of the user's goes with it
    return Failure("Cannot write file", core_path, error);
  }
  if (errno != EEXIST) return std::nullopt;
  const Existing existing = LookUp(target);
  if (existing.is_folder) return Failure(FolderInTheWay(placement), core_path, EISDIR);
  if (existing.exists && (existing.mode & S_IWUSR) == 0) return Failure("Cannot write file", core_path, EACCES);
  if (existing.mode != kNewFileMode && ::fchmod(fd.get(), existing.mode) != 0)
    return Failure("Cannot write file", core_path, errno);
  std::string temp;
  if (!LinkUnderTempName(fd.get(), target, temp)) return Failure("Cannot create file", core_path, errno);
  int error = ::close(fd.release()) != 0 ? errno : 0;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Failure("Cannot write file", core_path, error);
  }
  return Status::Ok();
}

// The way for file systems without unnamed files: a named temporary file, then a rename.
Status PlaceThroughTempName(const std::string& core_path, const std::string& target, const FillFile& fill,
                            Placement placement) {
  const Existing existing = LookUp(target);
  if (placement == Placement::Copy && existing.is_folder) return Failure("Cannot create file", core_path, EISDIR);
  std::string temp = target + ".tmp-XXXXXX";
  FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.valid()) return Failure("Cannot create file", core_path, errno);
  int error = 0;
  if (existing.exists && (existing.mode & S_IWUSR) == 0) error = EACCES;
  if (error == 0 && (::fchmod(fd.get(), existing.mode) != 0 || !fill(fd.get()) ||
                     (Durable(placement) && ::fsync(fd.get()) != 0)))
    error = errno;
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Failure("Cannot write file", core_path, error);
  }
  return Status::Ok();
}

}  // namespace

Status PlaceFile(const std::string& core_path, const FillFile& fill, Placement placement) {
  const std::string target = ToNativePath(core_path);
  if (CanLinkUnnamed()) {
    // A file system without unnamed files, or a missing folder: the named way tells which.
    FileDescriptor fd(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
    if (fd.valid())
      if (std::optional<Status> placed = PlaceUnnamed(fd, core_path, target, fill, placement)) return *placed;
  }
  return PlaceThroughTempName(core_path, target, fill, placement);
}

}  // namespace platform::posix
