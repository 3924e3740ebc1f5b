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
#include <utility>

#include "platform/posix/posix_io.h"
#include "platform/temp_name.h"

namespace platform::posix {

namespace {

// What a name holds before a file replaces it. A link counts as no file: the link itself
// goes, and what it names keeps its bits and owner.
struct Existing {
  bool exists = false;
  bool is_folder = false;
  mode_t mode = kNewFileMode;  // a new file's, or the old file's permission bits
  std::optional<std::pair<uid_t, gid_t>> owner;
  bool is_link = false;
};

Existing LookUp(int folder, const std::string& name, mode_t new_mode) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return {false, false, new_mode, std::nullopt, false};
  if (S_ISLNK(st.st_mode)) return {true, false, new_mode, std::nullopt, true};
  return {true, S_ISDIR(st.st_mode), static_cast<mode_t>(st.st_mode & 07777), std::pair(st.st_uid, st.st_gid), false};
}

Status Failure(const char* what, const std::string& core_path, int error) {
  return Status::Fail(std::string(what) + " " + Quoted(core_path) + ". " + Reason(error));
}

// A folder in the way of a copy means the file cannot be created; a save fails to write.
const char* FolderInTheWay(Placement placement) {
  return placement == Placement::Copy ? "Cannot create file" : "Cannot write file";
}

bool Durable(Placement placement) { return placement != Placement::Copy; }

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

// The process's own user and group, which it never changes: asked once, not for each file
// it replaces.
const std::pair<uid_t, gid_t>& ProcessOwner() {
  static const std::pair<uid_t, gid_t> owner{::geteuid(), ::getegid()};
  return owner;
}

// Gives the new file, made with the bits `made_with` by `made_by`, the old one's bits and,
// where the process may, its owner and group: a set that root saves for a user stays that
// user's. The owner goes first, since changing it clears set-id bits.
bool TakeOver(int fd, const Existing& existing, mode_t made_with,
              const std::pair<uid_t, gid_t>& made_by = ProcessOwner()) {
  const bool other_owner = existing.owner && *existing.owner != made_by;
  if (other_owner && ::fchown(fd, existing.owner->first, existing.owner->second) != 0 && errno != EPERM &&
      errno != EINVAL)
    return false;
  return (!other_owner && existing.mode == made_with) || ::fchmod(fd, existing.mode) == 0;
}

// A short name of its own, so that any target name, up to the file system's limit, can
// be replaced; the dot keeps it out of every directory search the installer makes.
std::string TempName() {
  static constexpr std::string_view kSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::minstd_rand random(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(0, kSymbols.size() - 1);
  std::string name = ".lp";
  for (int i = 0; i < 10; ++i) name += kSymbols[pick(random)];
  return name;
}

constexpr int kNameAttempts = 100;

// A named temporary file is the process's alone until it takes the target's bits.
constexpr mode_t kTempMode = 0600;

// An unnamed file is linked by its descriptor where the process may (CAP_DAC_READ_SEARCH),
// else by its name under /proc. A way that fails for want of the right or of /proc is not
// tried again; a missing folder fails the same way, which only costs the shortcut.
std::atomic<bool> link_by_descriptor{true};
std::atomic<bool> link_by_proc_name{true};

bool CanLinkUnnamed() { return link_by_descriptor || link_by_proc_name; }

// Gives the unnamed file behind fd the name `name` in `folder`; false with errno set
// (EEXIST when the name is taken).
bool LinkUnnamed(int fd, int folder, const std::string& name) {
  if (link_by_descriptor) {
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    link_by_descriptor = false;
  }
  if (link_by_proc_name) {
    char proc_name[32];
    std::snprintf(proc_name, sizeof proc_name, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc_name, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    link_by_proc_name = false;
  }
  errno = EOPNOTSUPP;
  return false;
}

// Makes a file under a temporary name with `make` (true when made, else errno set): first
// the target's own temporary name, after taking away what a killed write of the target
// left there; then names drawn at random, should something that cannot go stand there.
template <class Make>
bool MakeUnderTempName(int folder, const std::string& target, std::string& temp, const Make& make) {
  temp = TempNameFor(target);
  if (make(temp)) return true;
  if (errno != EEXIST) return false;
  if (::unlinkat(folder, temp.c_str(), 0) == 0) {
    if (make(temp)) return true;
    if (errno != EEXIST) return false;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp = TempName();
    if (make(temp)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool LinkUnderTempName(int fd, int folder, const std::string& target, std::string& temp) {
  return MakeUnderTempName(folder, target, temp, [&](const std::string& name) { return LinkUnnamed(fd, folder, name); });
}

// Moves the file this call made under `temp` over the target; on failure the temporary
// name goes again (it was ours) and the target keeps its content.
Status RenameOver(int folder, const std::string& temp, const std::string& name, const std::string& core_path,
                  int error) {
  if (error == 0 && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) error = errno;
  if (error == 0) return Status::Ok();
  ::unlinkat(folder, temp.c_str(), 0);
  return Failure("Cannot write file", core_path, error);
}

// The refusals that need only a look at the target.
std::optional<Status> Refusal(const Existing& existing, const std::string& core_path, Placement placement) {
  if (existing.is_link && placement == Placement::SaveRefusingLink)
    return Status::LinkRefused(core_path, kLinkOnTheWay);
  if (existing.is_folder) return Failure(FolderInTheWay(placement), core_path, EISDIR);
  if (existing.owner && (existing.mode & S_IWUSR) == 0) return Failure("Cannot write file", core_path, EACCES);
  return std::nullopt;
}

// A file written unnamed in the target's folder: it gets the target's name in one step
// when the name is free, and else a temporary name and then the target's by a rename.
// Nothing when it cannot be linked at all: the caller goes the named way then.
std::optional<Status> PlaceUnnamed(FileDescriptor& fd, int folder, const std::string& name,
                                   const std::string& core_path, const FillFile& fill, Placement placement,
                                   mode_t new_mode) {
  if (((CreationMask() & new_mode) != 0 && ::fchmod(fd.get(), new_mode) != 0) || !fill(fd.get()) ||
      (Durable(placement) && ::fsync(fd.get()) != 0))
    return Failure("Cannot write file", core_path, errno);
  if (LinkUnnamed(fd.get(), folder, name)) {
    if (::close(fd.release()) == 0) return Status::Ok();
    const int error = errno;
    ::unlinkat(folder, name.c_str(), 0);  // the name was free: nothing of the user's goes with it
    return Failure("Cannot write file", core_path, error);
  }
  if (errno != EEXIST) return std::nullopt;
  const Existing existing = LookUp(folder, name, new_mode);
  if (std::optional<Status> refused = Refusal(existing, core_path, placement)) return refused;
  if (!TakeOver(fd.get(), existing, new_mode)) return Failure("Cannot write file", core_path, errno);
  std::string temp;
  if (!LinkUnderTempName(fd.get(), folder, name, temp)) return Failure("Cannot create file", core_path, errno);
  return RenameOver(folder, temp, name, core_path, ::close(fd.release()) != 0 ? errno : 0);
}

// Creates a new file under a temporary name; the name is ours only when this succeeds.
FileDescriptor CreateTemp(int folder, const std::string& target, std::string& temp) {
  FileDescriptor fd(-1);
  MakeUnderTempName(folder, target, temp, [&](const std::string& name) {
    fd = FileDescriptor(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kTempMode));
    return fd.valid();
  });
  return fd;
}

// The way for file systems without unnamed files: a named temporary file, then a rename.
Status PlaceThroughTempName(int folder, const std::string& name, const std::string& core_path, const FillFile& fill,
                            Placement placement, mode_t new_mode) {
  const Existing existing = LookUp(folder, name, new_mode);
  if (std::optional<Status> refused = Refusal(existing, core_path, placement)) return *refused;
  std::string temp;
  FileDescriptor fd = CreateTemp(folder, name, temp);
  if (!fd.valid()) return Failure("Cannot create file", core_path, errno);
  int error = 0;
  if (!TakeOver(fd.get(), existing, kTempMode & ~CreationMask()) || !fill(fd.get()) ||
      (Durable(placement) && ::fsync(fd.get()) != 0))
    error = errno;
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  return RenameOver(folder, temp, name, core_path, error);
}

}  // namespace

std::optional<Status> PlaceByLink(int fd, const struct stat& st, int folder, const std::string& name,
                                  const std::string& core_path, mode_t new_mode) {
  // Only a file that is the process's own and has no other name is as a copy of it would be.
  if (st.st_nlink != 1 || st.st_uid != ProcessOwner().first) return std::nullopt;
  const Existing existing = LookUp(folder, name, new_mode);
  if (std::optional<Status> refused = Refusal(existing, core_path, Placement::Copy)) return refused;
  const mode_t mode = st.st_mode & 07777;
  if (!existing.exists) {
    if (mode != new_mode && ::fchmod(fd, new_mode) != 0) return Failure("Cannot write file", core_path, errno);
    // Taken meanwhile, the name is left to the copy, which replaces what came.
    if (!LinkUnnamed(fd, folder, name)) return std::nullopt;
    return Status::Ok();
  }
  std::string temp;
  if (!LinkUnderTempName(fd, folder, name, temp)) return std::nullopt;
  const int error = TakeOver(fd, existing, mode, {st.st_uid, st.st_gid}) ? 0 : errno;
  return RenameOver(folder, temp, name, core_path, error);
}

Status PlaceFile(int folder, const std::string& name, const std::string& core_path, const FillFile& fill,
                 Placement placement, mode_t new_mode) {
  if (CanLinkUnnamed()) {
    // A file system without unnamed files tells by failing here; the named way follows.
    FileDescriptor fd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, new_mode));
    if (fd.valid())
      if (std::optional<Status> placed = PlaceUnnamed(fd, folder, name, core_path, fill, placement, new_mode))
        return *placed;
  }
  return PlaceThroughTempName(folder, name, core_path, fill, placement, new_mode);
}

}  // namespace platform::posix

namespace platform {

// The dot keeps it out of every directory search the installer makes.
std::string TempNameFor(std::string_view name) { return ".lp" + TempNameCode(name); }

}  // namespace platform
