#include "platform/posix/folder_copier.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/file_placement.h"
#include "platform/posix/file_reading.h"
#include "platform/posix/folder_walk.h"

namespace platform::posix {

namespace {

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

bool NameTaken(int folder, const std::string& name) {
  struct stat st {};
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// A new file lets no one read it whom the source kept out: a file kept as a backup copy
// stays as private as it was. The owner keeps the right to write it, so that a read-only
// pack file leaves no file a later install cannot replace.
mode_t NewMode(const struct stat& source) { return (kNewFileMode & source.st_mode) | S_IWUSR; }

// The copies told at once hold their bytes in memory until written: a part ends once it
// holds this many, so that a folder of large files is not read whole first.
constexpr size_t kToldPart = 1024 * 1024;

}  // namespace

PosixFolderCopier::PosixFolderCopier(PathBelow source_folder, PathBelow target_folder)
    : source_folder_(std::move(source_folder)), target_folder_(std::move(target_folder)) {}

std::string PosixFolderCopier::SourcePath(const std::string& name) const {
  return PathBelow{source_folder_.root, source_folder_.rest + name}.Full();
}

Result<PosixFolderCopier::Source> PosixFolderCopier::OpenSource(const std::string& name) {
  const auto from = OpenOnce(source_, source_folder_, kLinkInPack, "Cannot open file", [&] { return SourcePath(name); });
  if (!from.ok()) return from.status();
  Source source{FileDescriptor(::openat(from.value(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)), {}};
  if (!source.fd.valid()) {
    const int error = errno;
    if (IsLinkAt(from.value(), name)) return Status::LinkRefused(SourcePath(name), kLinkInPack);
    return OpenFailure(SourcePath(name), error);
  }
  if (::fstat(source.fd.get(), &source.st) != 0)
    return Status::Fail("Cannot read file " + Quoted(SourcePath(name)) + ". " + Reason(errno));
  if (!S_ISREG(source.st.st_mode))
    return Status::Fail("Cannot open file " + Quoted(SourcePath(name)) + ". " +
                        Reason(S_ISDIR(source.st.st_mode) ? EISDIR : EINVAL));
  return source;
}

// Copies are put in place whole, so an interrupted install never leaves a half-written
// file in the IDE folder. Without before_write the bytes go from file to file inside the
// kernel, as a plain copy sends them; with it they are read once, told and written.
Status PosixFolderCopier::CopyAs(std::string_view source_name, std::string_view target_name,
                                 const BeforeWrite& before_write) {
  const std::string from_name(source_name);
  auto source = OpenSource(from_name);
  if (!source.ok()) return source.status();
  return CopyOpened(source.value(), from_name, std::string(target_name), before_write);
}

std::string PosixFolderCopier::TargetPath(const std::string& name) const {
  return PathBelow{target_folder_.root, target_folder_.rest + name}.Full();
}

Result<int> PosixFolderCopier::OpenTarget(const std::string& name) {
  return OpenOnce(target_, target_folder_, kLinkOnTheWay, "Cannot create file", [&] { return TargetPath(name); });
}

Status PosixFolderCopier::CopyOpened(const Source& source, const std::string& from_name, const std::string& to_name,
                                     const BeforeWrite& before_write) {
  const auto to = OpenTarget(to_name);
  if (!to.ok()) return to.status();
  const int in = source.fd.get();
  const off_t size = source.st.st_size;
  if (!before_write)
    return PlaceFile(
        to.value(), to_name, TargetPath(to_name), [&](int out) { return SendAll(in, out, size); }, Placement::Copy,
        NewMode(source.st));
  const auto bytes = ReadAndTell(source, from_name, to_name, 0, before_write);
  if (!bytes.ok()) return bytes.status();
  const std::string_view written = bytes.value();
  return PlaceFile(
      to.value(), to_name, TargetPath(to_name), [written](int out) { return WriteAll(out, written); },
      Placement::Copy, NewMode(source.st));
}

Result<std::string_view> PosixFolderCopier::ReadAndTell(const Source& source, const std::string& from_name,
                                                        const std::string& to_name, size_t at,
                                                        const BeforeWrite& before_write) {
  const auto bytes = ReadInto(source.fd.get(), static_cast<size_t>(source.st.st_size), buffer_, at);
  if (!bytes.ok()) return Status::Fail("Cannot read file " + Quoted(SourcePath(from_name)) + ". " + bytes.message());
  const int folder = target_.get();
  if (Status told = before_write({bytes.value(), [folder, &to_name] { return NameTaken(folder, to_name); }}); !told.ok())
    return told;
  return bytes;
}

void PosixFolderCopier::CopyEach(std::span<FolderCopy> copies, const CopySteps& steps) {
  struct Told {
    FolderCopy* copy;
    size_t at;  // its bytes in the buffer
    size_t size;
    mode_t mode;
  };
  std::vector<Told> told;
  size_t held = 0;
  FolderCopy* part = copies.data();  // the first copy not yet done
  // Writes the copies told, and tells each copy of the part done, in order.
  const auto write_part = [&](FolderCopy* end) {
    const Status ready = told.empty() ? Status::Ok() : steps.ready();
    auto next = told.begin();
    for (; part != end; ++part) {
      if (next == told.end() || next->copy != part) {
        steps.done(*part);  // failed before it was told
        continue;
      }
      const Told& t = *next++;
      part->outcome = ready.ok() ? steps.writing(*part) : ready;
      if (part->outcome.ok()) {
        const std::string to_name(part->target_name);
        const std::string_view bytes(buffer_.data() + t.at, t.size);
        part->outcome = PlaceFile(
            target_.get(), to_name, TargetPath(to_name), [bytes](int out) { return WriteAll(out, bytes); },
            Placement::Copy, t.mode);
      }
      steps.done(*part);
    }
    told.clear();
    held = 0;
  };
  for (FolderCopy& copy : copies) {
    const std::string from_name(copy.source_name);
    const std::string to_name(copy.target_name);
    const auto source = OpenSource(from_name);
    const auto to = source.ok() ? OpenTarget(to_name) : Result<int>(source.status());
    const auto bytes = to.ok() ? ReadAndTell(source.value(), from_name, to_name, held,
                                             [&](const CopyToWrite& c) { return steps.told(copy, c); })
                               : Result<std::string_view>(to.status());
    if (!bytes.ok()) {
      copy.outcome = bytes.status();
      continue;
    }
    told.push_back({&copy, held, bytes.value().size(), NewMode(source.value().st)});
    held += bytes.value().size();
    if (held >= kToldPart) write_part(&copy + 1);
  }
  write_part(copies.data() + copies.size());
}

Status PosixFolderCopier::MoveAs(std::string_view source_name, std::string_view target_name) {
  const std::string from_name(source_name);
  const std::string to_name(target_name);
  auto source = OpenSource(from_name);
  if (!source.ok()) return source.status();
  const auto to = OpenTarget(to_name);
  if (!to.ok()) return to.status();
  const struct stat& st = source.value().st;
  if (std::optional<Status> placed =
          PlaceByLink(source.value().fd.get(), st, to.value(), to_name, TargetPath(to_name), NewMode(st))) {
    // Left standing, the name is one more of the file, which the caller's clean-up removes.
    if (placed->ok()) ::unlinkat(source_.get(), from_name.c_str(), 0);
    return *placed;
  }
  return CopyOpened(source.value(), from_name, to_name, {});
}

}  // namespace platform::posix
