// POSIX backend: maps the core's "\" separators to "/" and gives the Windows semantics
// the core relies on (hidden names, copy without folder creation, atomic replace).

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "common/paths.h"
#include "platform/absolute_path.h"
#include "platform/platform.h"
#include "platform/posix/file_appender.h"
#include "platform/posix/file_placement.h"
#include "platform/posix/file_reading.h"
#include "platform/posix/folder_copier.h"
#include "platform/posix/folder_walk.h"
#include "platform/posix/held_folder.h"
#include "platform/posix/posix_io.h"
#include "platform/system.h"
#include "common/wildcard.h"

namespace platform {

namespace {

using posix::FileDescriptor;
using posix::IsLinkAt;
using posix::OpenFailure;
using posix::ReadOpened;
using posix::OpenFolderBelow;
using posix::Placement;
using posix::Walk;
using posix::Quoted;
using posix::Reason;
using posix::WriteAll;

// What a directory entry is, when readdir could not say or it is a link: a link is
// delivered as one, with the kind of what it names (a file when it names nothing).
std::optional<DirEntry> Classify(const std::string& native_folder, const std::string& name, unsigned char type) {
  // A type readdir already gave settles the entry without another system call, which counts in
  // large folders.
  if (type == DT_DIR || type == DT_REG) return DirEntry{name, type == DT_DIR, false};
  const std::string native = native_folder + "/" + name;
  struct stat st {};
  // A known link skips lstat and leaves st zeroed; the next test then passes on the type alone. An
  // entry gone since readdir listed it is dropped.
  if (type != DT_LNK && ::lstat(native.c_str(), &st) != 0) return std::nullopt;
  if (type == DT_LNK || S_ISLNK(st.st_mode)) {
    // stat follows the link, so a dangling one fails here and is delivered as a file.
    const bool names_folder = ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return DirEntry{name, names_folder, true};
  }
  // Pipes, sockets and devices are left out of the search.
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return std::nullopt;
  return DirEntry{name, S_ISDIR(st.st_mode), false};
}

// A new file filled with the pieces, each written whole.
posix::FillFile Filled(const PieceWriter& pieces) {
  // Holds pieces by reference, so the returned function must not outlive the PieceWriter it was
  // made from.
  return [&pieces](int fd) { return pieces([fd](std::string_view piece) { return WriteAll(fd, piece); }); };
}

// Keeps no state of its own. Operations given a PathBelow walk below its root through real folders
// only, while ReadFile and the atomic writes take a plain path and follow links in its folders.
// The one-off operations build a holder or copier, use it once and let it close its descriptors;
// HoldFolder and CopiesBetween hand the same objects out to callers with many files.
class PosixPlatform final : public Platform {
 public:
  Result<std::string> ReadFile(const std::string& path) override {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. Without O_NOFOLLOW a
    // link at the name is followed, unlike in ReadFileBelow.
    FileDescriptor fd(::open(ToNativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return OpenFailure(path, errno);
    return ReadOpened(fd, path);
  }

  Status WriteFileAtomic(const std::string& path, std::string_view bytes) override {
    return WritePiecesAtomic(path, OnePiece(bytes));
  }

  Status WritePiecesAtomic(const std::string& path, const PieceWriter& pieces) override {
    // The set's own folder is where the user keeps it, links and all.
    const std::string native = ToNativePath(path);
    const size_t slash = native.rfind('/');
    // The folder of "a/b.txt" is "a", of "/b.txt" it is "/", and of a bare "b.txt" it is the
    // current folder.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return Status::Fail("Cannot create file " + Quoted(path) + ". " + Reason(errno));
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    return posix::PlaceFile(dir.get(), native.substr(slash + 1), path, Filled(pieces), Placement::Save);
  }

  Result<std::string> ReadFileBelow(const PathBelow& path) override {
    return posix::PosixHeldFolder(path.Folder()).ReadFile(path.Name());
  }

  Status SaveFileBelow(const PathBelow& path, std::string_view bytes) override {
    return SavePiecesBelow(path, OnePiece(bytes));
  }

  Status SavePiecesBelow(const PathBelow& path, const PieceWriter& pieces) override {
    const std::string full = path.Full();
    // Walk::Open makes no folders: a missing one fails the save. The descriptor has to stay open
    // until PlaceFile returns, as the file is placed relative to it.
    const auto above = OpenFolderBelow(path.Folder(), Walk::Open, kLinkOnTheWay, "Cannot create file", full);
    if (!above.ok()) return above.status();
    return posix::PlaceFile(above.value().get(), std::string(path.Name()), full, Filled(pieces),
                            Placement::SaveRefusingLink);
  }

  Result<std::vector<DirEntry>> FindFiles(const std::string& pattern, SearchMask mask) override {
    const std::string folder = paths::ExtractFilePath(pattern);
    const std::string name_pattern = paths::ExtractFileName(pattern);
    const std::string native_folder = folder.empty() ? "." : ToNativePath(folder);
    std::vector<DirEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native_folder.c_str()), ::closedir);
    if (!dir) {
      // A folder that is not there, or a file in its place, is a search with no matches and not a
      // failure.
      if (errno == ENOENT || errno == ENOTDIR) return entries;
      return Status::Fail("Cannot search folder " + Quoted(folder) + ". " + Reason(errno));
    }
    while (const dirent* e = ::readdir(dir.get())) {
      const std::string name = e->d_name;
      // Wine shows names that begin with "." as hidden; "." and ".." stay visible, as
      // the Windows search delivers them too.
      const bool dot_entry = name == "." || name == "..";
      // Skipped before the pattern is looked at, so even a search for ".profile" by its exact name
      // finds nothing.
      if (!dot_entry && name[0] == '.') continue;
      if (!paths::MatchesWildcard(name_pattern, name)) continue;
      const std::optional<DirEntry> entry = Classify(native_folder, name, e->d_type);
      // is_folder tells of a link's target, so FilesOnly leaves out links to folders too.
      if (!entry || (entry->is_folder && mask == SearchMask::FilesOnly)) continue;
      entries.push_back(*entry);
    }
    return entries;
  }

  Status CopyFile(const PathBelow& source, const PathBelow& target) override {
    return posix::PosixFolderCopier(source.Folder(), target.Folder()).CopyAs(source.Name(), target.Name(), {});
  }

  std::unique_ptr<FolderCopier> CopiesBetween(const PathBelow& source_folder, const PathBelow& target_folder) override {
    return std::make_unique<posix::PosixFolderCopier>(source_folder, target_folder);
  }

  Status ForceDirectories(const PathBelow& path) override {
    const std::string full = path.Full();
    // An empty path has to be refused here: the walk takes an empty root for the current folder
    // and would report success.
    if (full.empty()) return Status::Fail("Unable to create directory");
    // Folders already there are walked through, so repeating the call succeeds. The descriptor of
    // the last one is not needed and closes on return.
    const auto made = OpenFolderBelow(path, Walk::Create, kLinkOnTheWay, "Cannot create folder", full);
    return made.ok() ? Status::Ok() : made.status();
  }

  // Ok means that no link was met, not that the path exists. With "a\b\c" below the root and "b"
  // missing, "a" is checked and the walk ends at "b" with Ok.
  Status CheckNoLinks(const PathBelow& path) override {
    const std::string root = ToNativePath(paths::RemoveBackslash(path.root));
    FileDescriptor current(::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string reached = paths::RemoveBackslash(path.root);
    for (const std::string& part : paths::PathParts(path.rest)) {
      reached = paths::Join(reached, part);
      struct stat st {};
      // AT_SYMLINK_NOFOLLOW looks at the entry itself; otherwise a link would show up as its
      // target and pass.
      if (!current.valid() || ::fstatat(current.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) break;
      if (S_ISLNK(st.st_mode)) return Status::LinkRefused(reached, kLinkOnTheWay);
      // Opened relative to the folder above before the assignment closes that one. A plain file
      // fails O_DIRECTORY, which ends the walk at the next part, if there is one.
      current = FileDescriptor(::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return Status::Ok();
  }

  Status AppendToFile(const std::string& path, std::string_view bytes) override {
    return posix::PosixFileAppender(path).Append(bytes);
  }

  std::unique_ptr<FileAppender> AppenderOf(const std::string& path) override {
    return std::make_unique<posix::PosixFileAppender>(path);
  }

  Status DeleteFile(const PathBelow& path) override {
    return posix::PosixHeldFolder(path.Folder()).DeleteFile(path.Name());
  }

  Status RemoveFolder(const PathBelow& path) override {
    // The walk goes to the folder above, and the folder to remove is named as an entry in it.
    return posix::PosixHeldFolder(path.Folder()).Remove(path.Name(), AT_REMOVEDIR, "Cannot remove folder");
  }

  std::unique_ptr<HeldFolder> HoldFolder(const PathBelow& folder) override {
    return std::make_unique<posix::PosixHeldFolder>(folder);
  }

  Result<std::optional<std::string>> ReadClassesRootDefault(const std::string&) override {
    // An empty optional within a successful result: no value was found, and nothing failed.
    return std::optional<std::string>();  // no registry here
  }

  Result<std::string> AbsolutePath(const std::string& path) override { return SystemAbsolutePath(path); }

  std::optional<std::string> CurrentUserName() override {
    // The user is the effective one, whose rights the process acts with. getpwuid returns storage
    // that a later call may overwrite, hence the copy.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return std::string(pw->pw_name);
    return std::nullopt;
  }
};

}  // namespace

// Built on the first call and shared by all callers from then on.
Platform& SystemPlatform() {
  static PosixPlatform instance;
  return instance;
}

// Worked out once, on the first call, and returned by reference to the kept string.
const std::string& ProgramDir() {
  static const std::string dir = paths::ExtractFilePath(TheSystem().ProgramPath());
  return dir;
}

std::string TempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. The fallback "/tmp" is returned as "\tmp\".
  return paths::AddBackslash(ToCorePath(tmpdir && *tmpdir ? tmpdir : "/tmp"));
}

// POSIX streams make no difference between text and binary, so there is no mode to switch.
void UseBinaryStandardStreams() {}

std::string ToCorePath(std::string_view native_path) {
  std::string r(native_path);
  for (char& c : r)
    if (c == '/') c = '\\';
  return r;
}

// A "/" already in the path stays as it is, so mixed separators come out uniform.
std::string ToNativePath(std::string_view core_path) {
  std::string r(core_path);
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

}  // namespace platform
