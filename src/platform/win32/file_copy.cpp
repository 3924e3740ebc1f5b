#include "platform/win32/file_copy.h"

#include <algorithm>
#include <vector>

#include "common/paths.h"
#include "platform/win32/system_message.h"

namespace platform::win32 {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit length, so larger input goes in pieces of at most 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    // A write that succeeds but takes no bytes counts as failure, or the loop would never end.
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

Status EnterExisting(HeldFolders& folders, const std::string& rest, const char* link_message, const char* what,
                     const std::string& path) {
  for (const std::string& part : paths::PathParts(rest)) {
    switch (folders.Enter(part, false)) {
      case HeldFolders::Found::Folder:
        // Goes on with the next part; the folder just entered stays held by `folders`.
        continue;
      case HeldFolders::Found::Link:
        return Status::LinkRefused(folders.path(), link_message);
      case HeldFolders::Found::Missing:
      case HeldFolders::Found::NotFolder:
        // A file standing where a folder should be is reported like a missing path.
        return Status::NotFound(FileFailure(what, path, ERROR_PATH_NOT_FOUND).message());
      case HeldFolders::Found::Failed:
        return FileFailure(what, path, folders.error());
    }
  }
  return Status::Ok();
}

Status OpenFailure(const std::string& path, DWORD error) {
  const Status failed = FileFailure("Cannot open file", path, error);
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Status::NotFound(failed.message()) : failed;
}

Result<std::string> ReadOpened(HANDLE file, const std::string& path) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size)) {
    const DWORD error = ::GetLastError();
    return FileFailure("Cannot read file", path, error);
  }
  std::string data(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
    DWORD read = 0;
    if (!::ReadFile(file, data.data() + done, chunk, &read, nullptr)) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot read file", path, error);
    }
    if (read == 0) break;  // the file shrank while we read it
    done += read;
  }
  data.resize(done);
  return data;
}

Status EnterOnce(std::optional<HeldFolders>& held, const PathBelow& folder, const char* link_message, const char* what,
                 const std::string& path) {
  if (held) return Status::Ok();
  held.emplace(folder.root);
  Status entered = EnterExisting(*held, folder.rest, link_message, what, path);
  if (!entered.ok()) held.reset();
  return entered;
}

Status CopyBytes(HANDLE from, HANDLE to, const std::string& source, const std::string& target) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
      // Read at once, before building the message can change it.
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot read file", source, error);
    }
    if (read == 0) return Status::Ok();
    if (!WriteAll(to, std::string_view(buffer.data(), read))) {
      const DWORD error = ::GetLastError();
      return FileFailure("Cannot write file", target, error);
    }
  }
}

}  // namespace platform::win32
