// POSIX backend: maps the core's "\" separators to "/" and gives the Windows semantics
// the core relies on (hidden names, copy without folder creation, atomic replace).

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "common/paths.h"
#include "platform/platform.h"
#include "platform/wildcard.h"

namespace platform {

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string Quoted(const std::string& core_path) { return "\"" + core_path + "\""; }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

Result<std::string> ReadAll(int fd) {
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return data;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::Fail(Reason(errno));
    }
    data.append(buffer, static_cast<size_t>(n));
  }
}

Status ReplaceFile(const std::string& path, std::string_view bytes, bool durable) {
  const std::string target = ToNativePath(path);
  std::string temp = target + ".tmp-XXXXXX";
  FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.valid()) return Status::Fail("Cannot create file " + Quoted(path) + ". " + Reason(errno));
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
  int error = 0;
  // A read-only target stays unwritten, as on Windows (root would pass a permission check).
  if (exists && (mode & S_IWUSR) == 0) error = EACCES;
  if (error == 0 && (::fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), bytes) || (durable && ::fsync(fd.get()) != 0)))
    error = errno;
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Status::Fail("Cannot write file " + Quoted(path) + ". " + Reason(error));
  }
  return Status::Ok();
}

class PosixPlatform final : public Platform {
 public:
  Result<std::string> ReadFile(const std::string& path) override {
    FileDescriptor fd(::open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return Status::Fail("Cannot open file " + Quoted(path) + ". " + Reason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
      return Status::Fail("Cannot open file " + Quoted(path) + ". " + Reason(EISDIR));
    auto data = ReadAll(fd.get());
    if (!data.ok()) return Status::Fail("Cannot read file " + Quoted(path) + ". " + data.message());
    return data;
  }

  Status WriteFileAtomic(const std::string& path, std::string_view bytes) override {
    return ReplaceFile(path, bytes, /*durable=*/true);
  }

  Result<std::vector<DirEntry>> FindFiles(const std::string& pattern, SearchMask mask) override {
    const std::string folder = paths::ExtractFilePath(pattern);
    const std::string name_pattern = paths::ExtractFileName(pattern);
    const std::string native_folder = folder.empty() ? "." : ToNativePath(folder);
    std::vector<DirEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native_folder.c_str()), ::closedir);
    if (!dir) {
      if (errno == ENOENT || errno == ENOTDIR) return entries;
      return Status::Fail("Cannot search folder " + Quoted(folder) + ". " + Reason(errno));
    }
    while (const dirent* e = ::readdir(dir.get())) {
      const std::string name = e->d_name;
      // Wine shows names that begin with "." as hidden; "." and ".." stay visible, as
      // the Windows search delivers them too.
      const bool dot_entry = name == "." || name == "..";
      if (!dot_entry && name[0] == '.') continue;
      if (!MatchesWildcard(name_pattern, name)) continue;
      struct stat st {};
      if (::stat((native_folder + "/" + name).c_str(), &st) != 0) continue;
      const bool is_folder = S_ISDIR(st.st_mode);
      if (!is_folder && !S_ISREG(st.st_mode)) continue;
      if (is_folder && mask == SearchMask::FilesOnly) continue;
      entries.push_back({name, is_folder});
    }
    return entries;
  }

  // Copies go through a temporary file too, so an interrupted install never leaves a
  // half-written file in the IDE folder. They skip the flush to disk: a pack is copied
  // again by running the install again, while a preference set is the user's own data.
  Status CopyFile(const std::string& source, const std::string& target) override {
    auto data = ReadFile(source);
    if (!data.ok()) return data.status();
    struct stat st {};
    if (::stat(ToNativePath(target).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return Status::Fail("Cannot create file " + Quoted(target) + ". " + Reason(EISDIR));
    return ReplaceFile(target, data.value(), /*durable=*/false);
  }

  Status ForceDirectories(const std::string& path) override {
    if (path.empty()) return Status::Fail("Unable to create directory");
    const std::string native = ToNativePath(paths::RemoveBackslash(path));
    for (size_t at = 1; at <= native.size(); ++at) {
      if (at != native.size() && native[at] != '/') continue;
      const std::string prefix = native.substr(0, at);
      struct stat st {};
      if (::stat(prefix.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
          return Status::Fail("Cannot create folder " + Quoted(path) + ". " + Reason(ENOTDIR));
        continue;
      }
      if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
        return Status::Fail("Cannot create folder " + Quoted(path) + ". " + Reason(errno));
    }
    return Status::Ok();
  }

  Result<std::optional<std::string>> ReadClassesRootDefault(const std::string&) override {
    return std::optional<std::string>();  // no registry here
  }

  std::optional<std::string> CurrentUserName() override {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return std::string(pw->pw_name);
    return std::nullopt;
  }
};

std::string ReadProgramDir() {
  std::string buffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return std::string();
  buffer.resize(static_cast<size_t>(n));
  return paths::ExtractFilePath(ToCorePath(buffer));
}

}  // namespace

Platform& SystemPlatform() {
  static PosixPlatform instance;
  return instance;
}

const std::string& ProgramDir() {
  static const std::string dir = ReadProgramDir();
  return dir;
}

void UseBinaryStandardStreams() {}

std::string ToCorePath(std::string_view native_path) {
  std::string r(native_path);
  for (char& c : r)
    if (c == '/') c = '\\';
  return r;
}

std::string ToNativePath(std::string_view core_path) {
  std::string r(core_path);
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

}  // namespace platform
