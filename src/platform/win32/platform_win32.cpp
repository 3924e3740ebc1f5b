// Win32 backend: the ANSI file, registry and account functions, since the core works
// on texts in the system's ANSI code page.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/paths.h"
#include "platform/absolute_path.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/win32/file_appender.h"
#include "platform/win32/file_copy.h"
#include "platform/win32/file_placement.h"
#include "platform/win32/folder_copier.h"
#include "platform/win32/folder_walk.h"
#include "platform/win32/held_folder.h"
#include "platform/win32/opened_entry.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/session_user.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::EnterExisting;
using win32::FileFailure;
using win32::HeldFolders;
using win32::OpenFailure;
using win32::OpenedEntry;
using win32::ReadOpened;
using win32::Replacement;
using win32::ScopedFile;
using win32::ScopedFind;
using win32::ScopedKey;
using win32::WriteAll;

// Enters the folders above the file `path` names, none of which may be a link.
Status EnterFolderOf(HeldFolders& folders, const PathBelow& path, const char* what) {
  // Only the part of the path above the last name is entered, so the file or folder itself may be
  // missing or a link; callers deal with that afterwards.
  return EnterExisting(folders, paths::ExtractFilePath(path.rest), kLinkOnTheWay, what, path.Full());
}

// Puts the pieces in the replacement's place, flushed to disk first: a save is the user's data.
Status SaveThrough(Replacement& out, const PieceWriter& pieces, const std::string& path) {
  // Begin comes first because the handle exists only after it succeeds, and because it refuses a
  // read-only target before any piece is produced.
  if (Status begun = out.Begin(); !begun.ok()) return begun;
  const HANDLE file = out.file();
  // The flush is reached only when every piece was written. On either failure Finish is not
  // called, so the old file stays in place and the replacement's destructor removes the temporary
  // one.
  if (!pieces([file](std::string_view piece) { return WriteAll(file, piece); }) || !::FlushFileBuffers(file)) {
    const DWORD error = ::GetLastError();
    return FileFailure("Cannot write file", path, error);
  }
  return out.Finish();
}

// The chosen folder itself, made the way it always was: through whatever links it holds.
Status ForceFolder(const std::string& path) {
  const std::string dir = paths::RemoveBackslash(path);
  const DWORD attributes = ::GetFileAttributesA(dir.c_str());
  // A junction or a link to a folder carries the directory attribute itself, so it passes here as
  // a folder. A plain file at the name is an error.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Ok();
    return FileFailure("Cannot create folder", path, ERROR_ALREADY_EXISTS);
  }
  const std::string parent = paths::ExtractFilePath(dir);
  // Stop at a drive ("C:\" or "C:") or at the top of a relative path.
  if (!parent.empty() && parent != dir && parent.back() != ':' && !(parent.size() == 3 && parent[1] == ':')) {
    // CreateDirectoryA makes one level only, so the parents come first. For "C:\a\b" with neither
    // folder there, the call for "C:\a" stops at the drive and makes "C:\a", and then this call
    // makes "C:\a\b".
    Status up = ForceFolder(parent);
    if (!up.ok()) return up;
  }
  if (!::CreateDirectoryA(dir.c_str(), nullptr)) {
    const DWORD error = ::GetLastError();
    // Another program may have made the same folder since its attributes were asked, so a name
    // already taken is no failure here.
    if (error != ERROR_ALREADY_EXISTS) return FileFailure("Cannot create folder", path, error);
  }
  return Status::Ok();
}

// Adds no fields of its own, so one shared instance serves every caller. SavePiecesBelow,
// ForceDirectories, CheckNoLinks and RemoveFolder start at the path's root and enter the parts
// below it one by one, refusing links there, while the root itself may be reached through links.
class Win32Platform final : public Platform {
 public:
  Result<std::string> ReadFile(const std::string& path) override {
    // Sharing for writing lets a file be read while another program has it open to write. Sharing
    // for deletion is not given, so the file cannot be deleted or renamed during the read.
    ScopedFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      const DWORD error = ::GetLastError();
      return OpenFailure(path, error);
    }
    return ReadOpened(file.get(), path);
  }

  Result<std::string> ReadFileBelow(const PathBelow& path) override {
    return win32::Win32HeldFolder(path.Folder()).ReadFile(path.Name());
  }

  Status SaveFileBelow(const PathBelow& path, std::string_view bytes) override {
    return SavePiecesBelow(path, OnePiece(bytes));
  }

  Status SavePiecesBelow(const PathBelow& path, const PieceWriter& pieces) override {
    const std::string full = path.Full();
    HeldFolders folders(path.root);
    // The folder must be entered before the replacement is built, since the target is a name in
    // the folder entered last.
    if (Status s = EnterFolderOf(folders, path, "Cannot create file"); !s.ok()) return s;
    Replacement out(folders, paths::ExtractFileName(path.rest), full, Replacement::AtLink::Refuse);
    return SaveThrough(out, pieces, full);
  }

  Status WriteFileAtomic(const std::string& path, std::string_view bytes) override {
    return WritePiecesAtomic(path, OnePiece(bytes));
  }

  // The set's own folder is where the user keeps it, links and all.
  Status WritePiecesAtomic(const std::string& path, const PieceWriter& pieces) override {
    // The whole parent path serves as the root and nothing is entered below it, so no link on the
    // way is refused. The folder is declared before the replacement, which refers to it and so
    // must be destroyed first.
    const HeldFolders folder(paths::ExtractFilePath(path));
    Replacement out(folder, paths::ExtractFileName(path), path);
    return SaveThrough(out, pieces, path);
  }

  Result<std::vector<DirEntry>> FindFiles(const std::string& pattern, SearchMask mask) override {
    std::vector<DirEntry> entries;
    WIN32_FIND_DATAA data{};
    ScopedFind find(::FindFirstFileA(pattern.c_str(), &data));
    if (!find.valid()) {
      const DWORD error = ::GetLastError();
      // A file standing where the folder belongs is a missing folder too (Windows says
      // ERROR_DIRECTORY, Wine ERROR_INVALID_NAME), as ENOTDIR is on POSIX.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
          error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
        return entries;
      return FileFailure("Cannot search", pattern, error);
    }
    do {
      const DWORD a = data.dwFileAttributes;
      // In a do loop, continue jumps to the condition, so the next entry is still fetched.
      if (a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
      const bool is_folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
      // This also drops "." and "..", which are listed as folders.
      if (is_folder && mask == SearchMask::FilesOnly) continue;
      entries.push_back({data.cFileName, is_folder, (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    } while (::FindNextFileA(find.get(), &data));
    // FindNextFileA returns false both at the end and on a failure, and only the last error tells
    // them apart. After a failure the entries gathered so far are discarded, so a partial list
    // never passes for a whole one.
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) return FileFailure("Cannot search", pattern, error);
    return entries;
  }

  Status CopyFile(const PathBelow& source, const PathBelow& target) override {
    return win32::Win32FolderCopier(source.Folder(), target.Folder()).CopyAs(source.Name(), target.Name(), {});
  }

  std::unique_ptr<FolderCopier> CopiesBetween(const PathBelow& source_folder, const PathBelow& target_folder) override {
    return std::make_unique<win32::Win32FolderCopier>(source_folder, target_folder);
  }

  Status ForceDirectories(const PathBelow& path) override {
    const std::string full = path.Full();
    if (full.empty()) return Status::Fail("Unable to create directory");
    // The root is made first, links and all, because the walk below starts from it.
    if (!path.root.empty()) {
      if (Status root = ForceFolder(path.root); !root.ok()) return root;
    }
    HeldFolders folders(path.root);
    for (const std::string& part : paths::PathParts(path.rest)) {
      // Passing true has a missing part made, where CheckNoLinks passes false and only looks. For
      // a rest of "a\b", "a" is entered first and "b" is then looked for inside it.
      switch (folders.Enter(part, true)) {
        case HeldFolders::Found::Folder:
          continue;
        case HeldFolders::Found::Link:
          return Status::LinkRefused(folders.path(), kLinkOnTheWay);
        case HeldFolders::Found::NotFolder:
          return FileFailure("Cannot create folder", full, ERROR_ALREADY_EXISTS);
        case HeldFolders::Found::Missing:
        case HeldFolders::Found::Failed:
          return FileFailure("Cannot create folder", full, folders.error());
      }
    }
    return Status::Ok();
  }

  // A part that is missing, is a file or cannot be opened has nothing below it to look at;
  // what cannot be opened is left for the operation itself to report.
  Status CheckNoLinks(const PathBelow& path) override {
    HeldFolders folders(path.root);
    for (const std::string& part : paths::PathParts(path.rest)) {
      const HeldFolders::Found found = folders.Enter(part, false);
      if (found == HeldFolders::Found::Link) return Status::LinkRefused(folders.path(), kLinkOnTheWay);
      if (found != HeldFolders::Found::Folder) break;
    }
    return Status::Ok();
  }

  Status AppendToFile(const std::string& path, std::string_view bytes) override {
    // This appender lasts for one call; AppenderOf gives one that the caller keeps across many
    // appends.
    return win32::Win32FileAppender(path).Append(bytes);
  }

  std::unique_ptr<FileAppender> AppenderOf(const std::string& path) override {
    return std::make_unique<win32::Win32FileAppender>(path);
  }

  Status DeleteFile(const PathBelow& path) override {
    return win32::Win32HeldFolder(path.Folder()).DeleteFile(path.Name());
  }

  std::unique_ptr<HeldFolder> HoldFolder(const PathBelow& folder) override {
    return std::make_unique<win32::Win32HeldFolder>(folder);
  }

  // Only a real folder is removed: on Wine, removing a link to an empty folder removes the
  // folder it names.
  Status RemoveFolder(const PathBelow& path) override {
    const std::string full = path.Full();
    HeldFolders folders(path.root);
    if (Status s = EnterFolderOf(folders, path, "Cannot remove folder"); !s.ok()) return s;
    {
      // The inner block closes this handle before the removal. A folder still open elsewhere may
      // only be marked for deletion and keep its name until the last handle closes.
      const OpenedEntry entry = folders.Open(paths::ExtractFileName(path.rest), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
      if (!entry.opened()) return FileFailure("Cannot remove folder", full, entry.error());
      // The link test goes first because a link to a folder also has the directory attribute and
      // would pass the next test.
      if (entry.is_link()) return Status::LinkRefused(full, kLinkOnTheWay);
      if (!entry.is_folder()) return FileFailure("Cannot remove folder", full, ERROR_DIRECTORY);
    }
    // RemoveDirectoryA takes only an empty folder, so one with anything left in it is reported as
    // a failure and keeps its contents.
    if (!::RemoveDirectoryA(full.c_str())) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot remove folder", full, error);
    }
    return Status::Ok();
  }

  Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) override {
    ScopedKey handle;
    // A key that cannot be opened, for whatever reason, counts as having no default value; only a
    // value that is not text is a failure.
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, handle.out()) != ERROR_SUCCESS)
      return std::optional<std::string>();
    DWORD type = 0, size = 0;
    // The null name asks for the key's default value, and the null buffer for its type and size
    // alone.
    if (::RegQueryValueExA(handle.get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::optional<std::string>();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return Status::Fail("Invalid data type for ''");
    std::string value(size, '\0');
    if (::RegQueryValueExA(handle.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
      return std::optional<std::string>();
    // The value may have changed between the two calls, so the size reported by the second one
    // counts, capped at what was allocated.
    value.resize(std::min<size_t>(size, value.size()));
    // The stored size usually counts the terminating null: "txtfile" reads as 8 bytes and is cut
    // to 7. Data stored without a null is kept whole.
    if (const size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return std::optional<std::string>(value);
  }

  Result<std::string> AbsolutePath(const std::string& path) override { return SystemAbsolutePath(path); }

  std::optional<std::string> CurrentUserName() override {
    DeskUser user = FindDeskUser();
    if (user.name.empty()) return std::nullopt;
    return std::move(user.name);
  }
  DeskUser FindDeskUser() override { return win32::ReadDeskUser(); }
};

}  // namespace

Platform& SystemPlatform() {
  // Built on the first call and kept until the program ends, so the reference may be held.
  static Win32Platform instance;
  return instance;
}

const std::string& ProgramDir() {
  // Worked out once, on the first call, and the same answer is returned from then on.
  static const std::string dir = paths::ExtractFilePath(TheSystem().ProgramPath());
  return dir;
}

std::string TempFolder() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD n = ::GetTempPathA(sizeof buffer, buffer);
  // On success the result is the length without the null, at most MAX_PATH in this buffer; a
  // larger one is the size that would have been needed, with nothing usable written. Then, as on
  // 0, the program's own folder serves.
  if (n == 0 || n > MAX_PATH) return paths::AddBackslash(ProgramDir());
  return paths::AddBackslash(std::string(buffer, n));
}

void UseBinaryStandardStreams() {
  // In text mode the C runtime writes each line feed as a carriage return and line feed, and
  // alters input too. Call this before anything is read or written, so that all bytes pass
  // unchanged.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Both directions are plain copies, because the core's texts are already in the code page the ANSI
// functions take.
std::string ToCorePath(std::string_view native_path) { return std::string(native_path); }
std::string ToNativePath(std::string_view core_path) { return std::string(core_path); }

}  // namespace platform
