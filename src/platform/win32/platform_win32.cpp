// Win32 backend: the ANSI file, registry and account functions, since the core works
// on texts in the system's ANSI code page.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/paths.h"
#include "platform/platform.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::ScopedFile;
using win32::ScopedFind;
using win32::ScopedKey;
using win32::SystemMessage;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

Status Failure(const std::string& what, const std::string& path, DWORD error) {
  return Status::Fail(what + " " + Quoted(path) + ". " + SystemMessage(error));
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A unique temporary name in the target's own folder, so the final replace is a rename
// within one volume.
std::string TempNameBeside(const std::string& target) {
  return target + ".tmp-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64());
}

Status ReplaceWith(const std::string& temp, const std::string& target) {
  const DWORD attributes = ::GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    ::DeleteFileA(temp.c_str());
    return Failure("Cannot write file", target, ERROR_ACCESS_DENIED);
  }
  if (!::MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = ::GetLastError();
    ::DeleteFileA(temp.c_str());
    return Failure("Cannot write file", target, error);
  }
  return Status::Ok();
}

class Win32Platform final : public Platform {
 public:
  Result<std::string> ReadFile(const std::string& path) override {
    ScopedFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return Failure("Cannot open file", path, ::GetLastError());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return Failure("Cannot read file", path, ::GetLastError());
    std::string data(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < data.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
      DWORD read = 0;
      if (!::ReadFile(file.get(), data.data() + done, chunk, &read, nullptr))
        return Failure("Cannot read file", path, ::GetLastError());
      if (read == 0) break;  // the file shrank while we read it
      done += read;
    }
    data.resize(done);
    return data;
  }

  Status WriteFileAtomic(const std::string& path, std::string_view bytes) override {
    const std::string temp = TempNameBeside(path);
    ScopedFile file(::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return Failure("Cannot create file", path, ::GetLastError());
    DWORD error = 0;
    if (!WriteAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) error = ::GetLastError();
    if (!file.close() && error == 0) error = ::GetLastError();
    if (error != 0) {
      ::DeleteFileA(temp.c_str());
      return Failure("Cannot write file", path, error);
    }
    return ReplaceWith(temp, path);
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
      return Failure("Cannot search", pattern, error);
    }
    do {
      const DWORD a = data.dwFileAttributes;
      if (a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
      const bool is_folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (is_folder && mask == SearchMask::FilesOnly) continue;
      entries.push_back({data.cFileName, is_folder});
    } while (::FindNextFileA(find.get(), &data));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) return Failure("Cannot search", pattern, error);
    return entries;
  }

  // Copies into a temporary file beside the target and renames it over the target, so an
  // interrupted install never leaves a half-written file in the IDE folder.
  Status CopyFile(const std::string& source, const std::string& target) override {
    const std::string temp = TempNameBeside(target);
    if (!::CopyFileA(source.c_str(), temp.c_str(), TRUE)) {
      const DWORD error = ::GetLastError();
      ::DeleteFileA(temp.c_str());
      const DWORD source_attributes = ::GetFileAttributesA(source.c_str());
      if (source_attributes == INVALID_FILE_ATTRIBUTES || (source_attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Failure("Cannot open file", source, error);
      return Failure("Cannot create file", target, error);
    }
    // The copy carries the source's attributes; a read-only pack file must not make the
    // installed file read-only.
    ::SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    return ReplaceWith(temp, target);
  }

  Status ForceDirectories(const std::string& path) override {
    if (path.empty()) return Status::Fail("Unable to create directory");
    const std::string dir = paths::RemoveBackslash(path);
    const DWORD attributes = ::GetFileAttributesA(dir.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Ok();
      return Failure("Cannot create folder", path, ERROR_ALREADY_EXISTS);
    }
    const std::string parent = paths::ExtractFilePath(dir);
    // Stop at a drive ("C:\" or "C:") or at the top of a relative path.
    if (!parent.empty() && parent != dir && parent.back() != ':' && !(parent.size() == 3 && parent[1] == ':')) {
      Status up = ForceDirectories(parent);
      if (!up.ok()) return up;
    }
    if (!::CreateDirectoryA(dir.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
      return Failure("Cannot create folder", path, ::GetLastError());
    return Status::Ok();
  }

  Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) override {
    ScopedKey handle;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, handle.out()) != ERROR_SUCCESS)
      return std::optional<std::string>();
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(handle.get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::optional<std::string>();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return Status::Fail("Invalid data type for ''");
    std::string value(size, '\0');
    if (::RegQueryValueExA(handle.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
      return std::optional<std::string>();
    value.resize(std::min<size_t>(size, value.size()));
    if (const size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return std::optional<std::string>(value);
  }

  std::optional<std::string> CurrentUserName() override {
    char buffer[255] = {};
    DWORD size = sizeof buffer;
    if (!::GetUserNameA(buffer, &size)) return std::nullopt;
    return std::string(buffer, strnlen(buffer, sizeof buffer));
  }
};

std::string ReadProgramDir() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      buffer.resize(n);
      return paths::ExtractFilePath(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

Platform& SystemPlatform() {
  static Win32Platform instance;
  return instance;
}

const std::string& ProgramDir() {
  static const std::string dir = ReadProgramDir();
  return dir;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::string ToCorePath(std::string_view native_path) { return std::string(native_path); }
std::string ToNativePath(std::string_view core_path) { return std::string(core_path); }

}  // namespace platform
