#include "platform/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "platform/posix/file_placement.h"
#include "platform/posix/posix_io.h"

namespace platform {

namespace {

using posix::FileDescriptor;
using posix::Quoted;
using posix::Reason;

Status Failure(const char* what, const std::string& path, int error) {
  return Status::Fail(std::string(what) + " " + Quoted(path) + ". " + Reason(error));
}

class PosixLogFile final : public LogFile {
 public:
  PosixLogFile(FileDescriptor fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}

  // O_APPEND puts every write at the end, whatever another run added meanwhile.
  Status Append(std::string_view bytes) override {
    if (!posix::WriteAll(fd_.get(), bytes)) return Failure("Cannot write file", path_, errno);
    return Status::Ok();
  }

  Result<std::string> Contents() override {
    std::string data;
    char buffer[1 << 16];
    for (off_t offset = 0;;) {
      const ssize_t n = ::pread(fd_.get(), buffer, sizeof buffer, offset);
      if (n == 0) return data;
      if (n < 0) {
        if (errno == EINTR) continue;
        return Failure("Cannot read file", path_, errno);
      }
      data.append(buffer, static_cast<size_t>(n));
      offset += n;
    }
  }

 private:
  FileDescriptor fd_;
  std::string path_;
};

class PosixLogFiles final : public LogFiles {
 public:
  // O_NOFOLLOW refuses a link at the name (ELOOP) and O_NONBLOCK keeps a FIFO from holding
  // the open; what is opened is then looked at through the descriptor itself, so nothing
  // swapped in after the look is written to.
  Result<std::unique_ptr<LogFile>> Open(const std::string& path, Start start) override {
    FileDescriptor fd(::open(ToNativePath(path).c_str(),
                             O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, posix::kNewFileMode));
    if (!fd.valid()) {
      if (errno == ELOOP) return LogNotPlainFile(path);
      return Failure("Cannot open file", path, errno);
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return Failure("Cannot open file", path, errno);
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return LogNotPlainFile(path);
    if (start == Start::Fresh && ::ftruncate(fd.get(), 0) != 0) return Failure("Cannot write file", path, errno);
    return std::unique_ptr<LogFile>(std::make_unique<PosixLogFile>(std::move(fd), path));
  }

  Status Replace(const std::string& path, std::string_view bytes) override {
    return SystemPlatform().WriteFileAtomic(path, bytes);
  }
};

}  // namespace

LogFiles& SystemLogFiles() {
  static PosixLogFiles instance;
  return instance;
}

}  // namespace platform
