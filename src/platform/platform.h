#pragma once
// The platform layer: the few operating-system services the installer needs. The core
// speaks Windows paths ("\" separators); a backend maps them to its own at its edge.
//
// Everything the core does to the outside world goes through a Platform, so tests can
// put an in-memory or a fault-injecting backend in place of the real one.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/status.h"

namespace platform {

// The backends answer with the core's outcomes and name them unqualified.
using core::Result;
using core::Status;

// The directory search masks of the run-time library; hidden and system entries are never
// delivered by either.
enum class SearchMask {
  FoldersAndFiles = 48,  // folder (16) + archive (32)
  FilesOnly = 32,
};

struct DirEntry {
  std::string name;
  bool is_folder = false;  // for a link: what the link says it is
  // A symbolic link or junction (on Windows every reparse point). It is delivered, never
  // followed, so that a walk can pass it over and say so.
  bool is_link = false;
};

// Where the name of the user whose personal preference sets a run takes came from: a
// deployment runs as SYSTEM in a session of no one's, and the log says whose sets it took.
enum class UserOrigin {
  Session,      // the user of the process's own session
  Console,      // the process's session has none (a service, session 0): the user at the console
  Process,      // the system tells of no session: the account the process runs as
  Nobody,       // no one is logged on at the console, or the system gives no name
  OutsidePage,  // a name the ANSI code page cannot hold, which names no one's sets
};

struct DeskUser {
  UserOrigin origin = UserOrigin::Nobody;
  std::string name;  // in the ANSI code page; empty unless Session, Console or Process
};

// A path below a folder the user chose. The folder is taken as it stands: the user named
// it, links and all. Below it every folder on the way, and a source file itself, must be
// real: a link or junction planted there must not carry a read or a write elsewhere.
struct PathBelow {
  std::string root;  // empty: the current folder
  std::string rest;  // "\"-separated, no "." or ".." parts (the core refuses those)
  std::string Full() const { return paths::Join(root, rest); }
  // The folder of the file, its rest as paths::ExtractFilePath gives it, and the file's name.
  PathBelow Folder() const { return {root, paths::ExtractFilePath(rest)}; }
  std::string_view Name() const { return std::string_view(rest).substr(paths::FolderPart(rest).size()); }
  // Whether the file stands directly in that folder, as Folder() gives it.
  bool In(const PathBelow& folder) const { return root == folder.root && paths::FolderPart(rest) == folder.rest; }
};

// Why a link or junction was not followed: on the way to a write, and in the pack.
inline constexpr const char* kLinkOnTheWay = "a link or junction; nothing is written through it";
inline constexpr const char* kLinkInPack = "a link or junction in the pack; links are not followed";

// The bytes of a file given piece by piece to `put`, in order, so that a large file is
// written whole without first being built whole in memory. A write may ask for them more
// than once and then gets the same pieces again; false from put stops the pieces, and
// the writer then gives false too.
using PutPiece = std::function<bool(std::string_view piece)>;
using PieceWriter = std::function<bool(const PutPiece& put)>;

// The bytes as a single piece.
inline PieceWriter OnePiece(std::string_view bytes) {
  return [bytes](const PutPiece& put) { return put(bytes); };
}

// What a copy is about to write, told before it writes anything: the bytes it read from the
// source, once, and a look at the target's name, taken only when asked for: a caller that
// knows what stands there saves the look.
struct CopyToWrite {
  std::string_view bytes;
  // Whether anything stands at the target's name; true also where the platform cannot look.
  std::function<bool()> target_exists = [] { return true; };
};
// A failure stops the copy before the target is touched, and stands for the copy's own.
using BeforeWrite = std::function<Status(const CopyToWrite&)>;

// One of several copies between the same two folders (FolderCopier::CopyEach): the names as
// CopyAs takes them, and the outcome CopyAs would give, once made.
struct FolderCopy {
  std::string_view source_name;
  std::string_view target_name;
  Status outcome = Status::Ok();
};

// What FolderCopier::CopyEach tells its caller, each a step the caller may refuse.
struct CopySteps {
  // A copy's source was read: as CopyAs's before_write.
  std::function<Status(const FolderCopy&, const CopyToWrite&)> told;
  // After one or more copies were told, before the first of them is written: a failure
  // stands for each of them.
  std::function<Status()> ready;
  // Right before a copy told is written: a failure stands for that copy alone.
  std::function<Status(const FolderCopy&)> writing;
  // Each copy once made or failed, its outcome set, in the order of the copies.
  std::function<void(const FolderCopy&)> done;
};

// Copies of many files from one folder into another. Each folder is opened once, with the
// checks of Platform::CopyFile, and held for the copies, so a copy costs no walk down from
// the roots; a folder that cannot be opened fails each copy as CopyFile would.
class FolderCopier {
 public:
  virtual ~FolderCopier() = default;
  // Platform::CopyFile of `source_name` in the source folder to `target_name` in the
  // target folder; with before_write, the source is read whole and handed to it first.
  virtual Status CopyAs(std::string_view source_name, std::string_view target_name,
                        const BeforeWrite& before_write) = 0;
  // CopyAs of a source the caller has no further use for: a platform that can puts the
  // file itself in place, with the rights a copy would get, and its name in the source
  // folder is then gone. A platform that leaves it be copies, and the source stays.
  virtual Status MoveAs(std::string_view source_name, std::string_view target_name) {
    return CopyAs(source_name, target_name, {});
  }
  // CopyAs of each copy in order, told in two steps where the platform can: the sources of
  // several read and told first, then `ready`, then each written, so that a caller who
  // records every step before it is taken can add those of many at once. A platform that
  // leaves it be makes each copy whole before the next, with told, ready and writing in
  // turn before its write.
  virtual void CopyEach(std::span<FolderCopy> copies, const CopySteps& steps);
};

// A folder below a chosen one, opened once with the checks of the single calls and held,
// for many reads and deletes of the files in it; a folder that cannot be opened fails each
// call as the single call would.
class HeldFolder {
 public:
  virtual ~HeldFolder() = default;
  // Platform::ReadFileBelow and Platform::DeleteFile of the file `name` in the folder.
  virtual Result<std::string> ReadFile(std::string_view name) = 0;
  virtual Status DeleteFile(std::string_view name) = 0;
};

// A file held open for additions, each made as Platform::AppendToFile makes it.
class FileAppender {
 public:
  virtual ~FileAppender() = default;
  virtual Status Append(std::string_view bytes) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Fails with NotFound when nothing, or a link that names nothing, stands at the path.
  virtual Result<std::string> ReadFile(const std::string& path) = 0;
  // Writes a temporary file beside the target, then replaces the target with it, so a
  // crash or a full disk leaves either the old or the new content, never a mix.
  virtual Status WriteFileAtomic(const std::string& path, std::string_view bytes) = 0;
  // ReadFile and WriteFileAtomic below a chosen folder: no link or junction on the way, nor
  // at the file (LinkRefused naming it), so a planted link carries no read or write
  // elsewhere. A save keeps the old file's mode and owner, or its access list.
  virtual Result<std::string> ReadFileBelow(const PathBelow& path) = 0;
  virtual Status SaveFileBelow(const PathBelow& path, std::string_view bytes) = 0;
  // WriteFileAtomic and SaveFileBelow of bytes given in pieces. A platform that leaves them
  // be gathers the pieces and writes them as one.
  virtual Status WritePiecesAtomic(const std::string& path, const PieceWriter& pieces);
  virtual Status SavePiecesBelow(const PathBelow& path, const PieceWriter& pieces);
  // Entries matching a pattern such as "C:\dir\*.ini", in the file system's order.
  // A missing folder or no match is an empty list, not a failure.
  virtual Result<std::vector<DirEntry>> FindFiles(const std::string& pattern, SearchMask mask) = 0;
  // Replaces an existing target, also one that is a link (the link goes, what it names
  // stays); creates no folder. A link or junction below either root, or a source that is
  // one, fails with LinkRefused and nothing is written.
  virtual Status CopyFile(const PathBelow& source, const PathBelow& target) = 0;
  // Creates every missing folder along the path: the root as it stands, then the folders
  // below it, none of which may be a link or junction (LinkRefused). An empty path is an
  // error.
  virtual Status ForceDirectories(const PathBelow& path) = 0;
  // LinkRefused for the first link or junction among the parts of path.rest that exist;
  // for what only looks, such as a dry run.
  virtual Status CheckNoLinks(const PathBelow& path) = 0;
  // Adds bytes at the end of a file, creating it when missing, in one write: a process
  // killed meanwhile leaves the addition whole or absent, never half.
  virtual Status AppendToFile(const std::string& path, std::string_view bytes) = 0;
  // The folders of many copies, opened for them: see FolderCopier. Each folder's rest is
  // empty or ends in "\" (as paths::ExtractFilePath gives it), so that rest + name is the
  // rest of the file's path. A platform that leaves it be copies each file through
  // CopyFile, reading a source twice where before_write needs its bytes.
  virtual std::unique_ptr<FolderCopier> CopiesBetween(const PathBelow& source_folder, const PathBelow& target_folder);
  // The folder, its rest as for CopiesBetween, held for the calls: see HeldFolder. A
  // platform that leaves it be makes each call on its own.
  virtual std::unique_ptr<HeldFolder> HoldFolder(const PathBelow& folder);
  // The file at path, opened on the first addition and kept open until the appender goes.
  // A platform that leaves it be opens the file for each addition (AppendToFile).
  virtual std::unique_ptr<FileAppender> AppenderOf(const std::string& path);
  // Deletes a file below a chosen folder (a link there goes itself, what it names stays);
  // no link or junction may stand on the way. Fails with NotFound when nothing stands there.
  virtual Status DeleteFile(const PathBelow& path) = 0;
  // Removes an empty folder below a chosen folder; a folder that is not empty, or a link
  // or junction, stays and is a failure.
  virtual Status RemoveFolder(const PathBelow& path) = 0;
  // The default value of HKEY_CLASSES_ROOT\key: absent when the key or the value is
  // missing; a failure when the value is not text.
  virtual Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) = 0;
  // The user name of the process; absent when the system cannot supply it.
  virtual std::optional<std::string> CurrentUserName() = 0;
  // The user whose personal preference sets are the run's, and where the name came from;
  // where the system knows no sessions, the process's own user.
  virtual DeskUser FindDeskUser() {
    if (std::optional<std::string> name = CurrentUserName()) return {UserOrigin::Process, std::move(*name)};
    return {};
  }
  // The path absolute and canonical, from the current folder, a folder not made yet too:
  // the form the front ends record, register and guard, wherever the undo later runs from.
  virtual Result<std::string> AbsolutePath(const std::string& path) = 0;
};

// The backend of the running system.
Platform& SystemPlatform();

// The running program's folder, up to and including its last "\"; computed once.
const std::string& ProgramDir();

// The folder for temporary files of the user, with a trailing "\".
std::string TempFolder();

// Standard output and error carry bytes unchanged (no CR inserted before LF on Windows),
// so values holding CR LF print as they are stored.
void UseBinaryStandardStreams();

// Converts between the core's Windows paths and the system's own (identity on Windows).
std::string ToCorePath(std::string_view native_path);
std::string ToNativePath(std::string_view core_path);

}  // namespace platform
