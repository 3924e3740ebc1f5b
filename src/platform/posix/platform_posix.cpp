// POSIX backend: maps the core's "\" separators to "/" and gives the Windows semantics
// the core relies on (hidden names, copy without folder creation, atomic replace).

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "common/paths.h"
#include "platform/platform.h"
#include "platform/posix/file_placement.h"
#include "platform/posix/posix_io.h"
#include "platform/wildcard.h"

namespace platform {

namespace {

using posix::FileDescriptor;
using posix::Placement;
using posix::Quoted;
using posix::Reason;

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

// Sends the first `size` bytes of one file into another inside the kernel, from the start
// of both each time; false with errno set. A file that turns out shorter ends the copy
// where it ends.
bool SendAll(int from, int to, off_t size) {
  off_t offset = 0;
  while (offset < size) {
    const ssize_t n = ::sendfile(to, from, &offset, static_cast<size_t>(size - offset));
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
  return true;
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
    return posix::PlaceFile(path, [bytes](int fd) { return WriteAll(fd, bytes); }, Placement::Save);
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
      bool is_folder = e->d_type == DT_DIR;
      // A link, or a file system that does not tell the kind: the entry itself says.
      if (e->d_type != DT_DIR && e->d_type != DT_REG) {
        struct stat st {};
        if (::stat((native_folder + "/" + name).c_str(), &st) != 0) continue;
        is_folder = S_ISDIR(st.st_mode);
        if (!is_folder && !S_ISREG(st.st_mode)) continue;
      }
      if (is_folder && mask == SearchMask::FilesOnly) continue;
      entries.push_back({name, is_folder});
    }
    return entries;
  }

  // Copies are put in place whole too, so an interrupted install never leaves a
  // half-written file in the IDE folder. The bytes go from file to file inside the kernel,
  // as a plain copy sends them.
  Status CopyFile(const std::string& source, const std::string& target) override {
    FileDescriptor in(::open(ToNativePath(source).c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return Status::Fail("Cannot open file " + Quoted(source) + ". " + Reason(errno));
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return Status::Fail("Cannot read file " + Quoted(source) + ". " + Reason(errno));
    if (S_ISDIR(st.st_mode)) return Status::Fail("Cannot open file " + Quoted(source) + ". " + Reason(EISDIR));
    return posix::PlaceFile(
        target, [&](int out) { return SendAll(in.get(), out, st.st_size); }, Placement::Copy);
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
