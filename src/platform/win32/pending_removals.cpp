// Taking back removals at the next start. MoveFileEx keeps them, and the renames of every
// other program, as pairs of strings in one value of the machine: the source in the
// system's own form ("\??\C:\..."), then the target, empty for a removal. Only what is
// dropped changes; every other byte goes back as it was read.

#include <windows.h>

#include <string_view>

#include "common/display_text.h"
#include "common/text.h"
#include "platform/native_system.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/final_path.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::ScopedKey;

constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPendingValue[] = L"PendingFileRenameOperations";
constexpr char kPendingName[] =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\PendingFileRenameOperations";
constexpr std::wstring_view kSystemPrefix = L"\\??\\";

Status Failure(const char* what, LONG error) {
  return Status::Fail(
      text::Cat({what, " ", display::Quoted(kPendingName), ". ", win32::SystemMessage(static_cast<DWORD>(error))}));
}

bool Named(std::wstring_view source, const std::vector<std::wstring>& paths) {
  if (!source.starts_with(kSystemPrefix)) return false;
  const std::wstring path(source.substr(kSystemPrefix.size()));
  for (const std::wstring& named : paths)
    if (win32::SameFinalPath(path, named)) return true;
  return false;
}

struct Edited {
  std::wstring value;
  bool dropped = false;
  bool pairs_left = false;
};

// Pairs run until an empty source, the list's end; whatever follows it, or a string left
// unterminated, stays untouched.
Edited DropRemovals(std::wstring_view value, const std::vector<std::wstring>& paths) {
  Edited edited;
  size_t at = 0;
  while (at < value.size()) {
    const size_t source_end = value.find(L'\0', at);
    if (source_end == at || source_end == std::wstring_view::npos) break;
    const size_t target_end = value.find(L'\0', source_end + 1);
    if (target_end == std::wstring_view::npos) break;
    const bool removal = target_end == source_end + 1;
    if (removal && Named(value.substr(at, source_end - at), paths)) {
      edited.dropped = true;
    } else {
      edited.value.append(value.substr(at, target_end + 1 - at));
      edited.pairs_left = true;
    }
    at = target_end + 1;
  }
  edited.value.append(value.substr(at));
  return edited;
}

}  // namespace

Status NativeSystem::KeepAtRestart(const std::vector<std::string>& paths) {
  ScopedKey key;
  LONG opened = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, key.out());
  if (opened == ERROR_FILE_NOT_FOUND) return Status::Ok();
  if (opened != ERROR_SUCCESS) return Failure("Cannot read", opened);
  // Another program may add a pair between asking the size and reading.
  std::wstring value;
  DWORD type = 0, size = 0;
  LONG read = ERROR_MORE_DATA;
  while (read == ERROR_MORE_DATA) {
    read = ::RegQueryValueExW(key.get(), kPendingValue, nullptr, &type, nullptr, &size);
    if (read != ERROR_SUCCESS) break;
    value.assign((size + 1) / sizeof(wchar_t), L'\0');
    read = ::RegQueryValueExW(key.get(), kPendingValue, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
  }
  if (read == ERROR_FILE_NOT_FOUND) return Status::Ok();
  if (read != ERROR_SUCCESS) return Failure("Cannot read", read);
  // Not pairs of strings, it holds nothing MoveFileEx asked for.
  if (type != REG_MULTI_SZ || size % sizeof(wchar_t) != 0) return Status::Ok();
  value.resize(size / sizeof(wchar_t));

  std::vector<std::wstring> wide;
  for (const std::string& path : paths) wide.push_back(win32::WideText(path));
  const Edited edited = DropRemovals(value, wide);
  if (!edited.dropped) return Status::Ok();

  ScopedKey writable;
  opened = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, writable.out());
  if (opened != ERROR_SUCCESS) return Failure("Cannot write", opened);
  const LONG written =
      edited.pairs_left
          ? ::RegSetValueExW(writable.get(), kPendingValue, 0, REG_MULTI_SZ,
                             reinterpret_cast<const BYTE*>(edited.value.data()),
                             static_cast<DWORD>(edited.value.size() * sizeof(wchar_t)))
          : ::RegDeleteValueW(writable.get(), kPendingValue);
  return written == ERROR_SUCCESS ? Status::Ok() : Failure("Cannot write", written);
}

}  // namespace platform
