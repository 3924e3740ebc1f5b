#include "platform/posix/folder_copier.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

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

}  // namespace

PosixFolderCopier::PosixFolderCopier(PathBelow source_folder, PathBelow target_folder)
    : source_folder_(std::move(source_folder)), target_folder_(std::move(target_folder)) {}


// Copies are put in place whole, so an interrupted install never leaves a half-written
// file in the IDE folder. Without before_write the bytes go from file to file inside the
// kernel, as a plain copy sends them; with it they are read once, told and written.
Status PosixFolderCopier::CopyAs(std::string_view source_name, std::string_view target_name,
                                 const BeforeWrite& before_write) {
  const std::string from_name(source_name);
  const std::string to_name(target_name);
  // Named in failures only: a copy that goes well builds no path of the source.
  const auto source_path = [&] { return PathBelow{source_folder_.root, source_folder_.rest + from_name}.Full(); };
  const std::string target_path = PathBelow{target_folder_.root, target_folder_.rest + to_name}.Full();
  const auto from = OpenOnce(source_, source_folder_, kLinkInPack, "Cannot open file", source_path);
  if (!from.ok()) return from.status();
  const FileDescriptor in(::openat(from.value(), from_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!in.valid()) {
    const int error = errno;
    if (IsLinkAt(from.value(), from_name)) return Status::LinkRefused(source_path(), kLinkInPack);
    return OpenFailure(source_path(), error);
  }
  struct stat st {};
  if (::fstat(in.get(), &st) != 0)
    return Status::Fail("Cannot read file " + Quoted(source_path()) + ". " + Reason(errno));
  if (!S_ISREG(st.st_mode))
    return Status::Fail("Cannot open file " + Quoted(source_path()) + ". " +
                        Reason(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
  const auto to = OpenOnce(target_, target_folder_, kLinkOnTheWay, "Cannot create file", [&] { return target_path; });
  if (!to.ok()) return to.status();
  // A new file lets no one read it whom the source kept out: a file kept as a backup
  // copy stays as private as it was. The owner keeps the right to write it, so that a
  // read-only pack file leaves no file a later install cannot replace.
  const mode_t new_mode = (kNewFileMode & st.st_mode) | S_IWUSR;
  if (!before_write)
    return PlaceFile(
        to.value(), to_name, target_path, [&](int out) { return SendAll(in.get(), out, st.st_size); },
        Placement::Copy, new_mode);
  const auto bytes = ReadAll(in.get(), static_cast<size_t>(st.st_size));
  if (!bytes.ok()) return Status::Fail("Cannot read file " + Quoted(source_path()) + ". " + bytes.message());
  if (Status told = before_write({bytes.value(), NameTaken(to.value(), to_name)}); !told.ok()) return told;
  const std::string_view written = bytes.value();
  return PlaceFile(
      to.value(), to_name, target_path, [written](int out) { return WriteAll(out, written); }, Placement::Copy,
      new_mode);
}

}  // namespace platform::posix
