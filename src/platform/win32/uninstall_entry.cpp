/*
 * Keeps a pack's entry in the Windows uninstall list, a registry key below kUninstallKeys in the
 * machine's hive or the user's. Writing tries the machine first and turns to the user only on
 * access denied; claiming picks the hive beforehand by probing for the right to create keys.
 * Deleting looks in both hives, since either may hold the entry. InstallLocation ties the calls
 * together: a claim stores it, a full write sets it again, and a delete can demand that it match.
 */
#include "platform/native_system.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "common/paths.h"
#include "common/text.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::ScopedKey;

constexpr char kUninstallKeys[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Registry calls return their error code instead of setting GetLastError(), so the code is passed
// in. Any hive but the machine's is named as the user's.
Status RegistryFailure(const char* what, HKEY hive, const std::string& key, LONG error) {
  const char* hive_name = hive == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\";
  return Status::Fail(
      text::Cat({what, " \"", hive_name, key, "\". ", win32::SystemMessage(static_cast<DWORD>(error))}));
}

// The stored size counts the closing NUL, as REG_SZ expects: "1.2" goes in as 4 bytes.
LONG SetText(HKEY key, const char* name, const std::string& value) {
  return ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
}

LONG SetNumber(HKEY key, const char* name, DWORD value) {
  return ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG WriteValues(HKEY key, const UninstallEntry& entry) {
  const struct {
    const char* name;
    const std::string& value;
  } texts[] = {
      {"DisplayName", entry.display_name},
      {"DisplayVersion", entry.display_version},
      {"Publisher", entry.publisher},
      {"InstallLocation", entry.install_location},
      {"UninstallString", entry.uninstall_string},
      {"QuietUninstallString", entry.quiet_uninstall_string},
  };
  for (const auto& text : texts)
    if (const LONG error = SetText(key, text.name, text.value); error != ERROR_SUCCESS) return error;
  for (const auto& [name, value] : {std::pair{"EstimatedSize", static_cast<DWORD>(entry.estimated_size_kb)},
                                    std::pair{"NoModify", DWORD{1}}, std::pair{"NoRepair", DWORD{1}}})
    if (const LONG error = SetNumber(key, name, value); error != ERROR_SUCCESS) return error;
  // An entry rewritten for a pack without a version keeps none of an earlier pack's numbers.
  for (const auto& [name, value] : {std::pair{"VersionMajor", entry.version_major},
                                    std::pair{"VersionMinor", entry.version_minor}}) {
    const LONG error = value ? SetNumber(key, name, *value) : ::RegDeleteValueA(key, name);
    // Deleting a number that was not there leaves the wanted state, so ERROR_FILE_NOT_FOUND
    // passes, but only on the delete side.
    if (error != ERROR_SUCCESS && (value || error != ERROR_FILE_NOT_FOUND)) return error;
  }
  return ERROR_SUCCESS;
}

// The entry's InstallLocation in the hive; absent without an entry, empty without the value.
std::optional<std::string> LocationIn(HKEY hive, const std::string& path) {
  ScopedKey key;
  if (::RegOpenKeyExA(hive, path.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) return std::nullopt;
  char location[MAX_PATH * 2] = {};
  DWORD size = sizeof location - 1;  // room for a closing NUL the value may lack
  DWORD type = 0;
  // A value over 519 bytes or of another type reads as empty, the same as a missing one.
  if (::RegQueryValueExA(key.get(), "InstallLocation", nullptr, &type, reinterpret_cast<BYTE*>(location), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return std::string();
  // size counts a stored NUL too, so the length is measured: "C:\IDE" arrives as 7 bytes and gives
  // 6 characters.
  return std::string(location, strnlen(location, size));
}

LONG WriteEntry(HKEY hive, const std::string& path, const UninstallEntry& entry) {
  ScopedKey key;
  const LONG created =
      ::RegCreateKeyExA(hive, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.out(), nullptr);
  return created == ERROR_SUCCESS ? WriteValues(key.get(), entry) : created;
}

}  // namespace

Status NativeSystem::WriteUninstallEntry(const UninstallEntry& entry) {
  const std::string path = kUninstallKeys + entry.key;
  // Only an elevated process may write the machine's list; any other gets access denied
  // there and lists the pack for its user.
  const LONG machine = WriteEntry(HKEY_LOCAL_MACHINE, path, entry);
  if (machine == ERROR_SUCCESS) return Status::Ok();
  if (machine != ERROR_ACCESS_DENIED) return RegistryFailure("Cannot write key", HKEY_LOCAL_MACHINE, path, machine);
  const LONG user = WriteEntry(HKEY_CURRENT_USER, path, entry);
  if (user == ERROR_SUCCESS) return Status::Ok();
  return RegistryFailure("Cannot write key", HKEY_CURRENT_USER, path, user);
}

bool NativeSystem::WritesForEveryUser() {
  const std::string list_path(kUninstallKeys, sizeof kUninstallKeys - 2);  // without its closing "\"
  ScopedKey list;
  // Asking for the right to create subkeys tests the access without writing anything.
  return ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, list_path.c_str(), 0, KEY_CREATE_SUB_KEY, list.out()) == ERROR_SUCCESS;
}

// Gives back install_location when this call made the key and stored it, else the location the
// entry already holds, which is left untouched; absent if there is no entry to read.
std::optional<std::string> NativeSystem::ClaimUninstallEntry(const std::string& key,
                                                             const std::string& install_location) {
  const HKEY hive = WritesForEveryUser() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  const std::string path = kUninstallKeys + key;
  ScopedKey claimed;
  DWORD disposition = 0;
  // The registry makes a key for one caller alone: whoever is told it made it holds it.
  if (::RegCreateKeyExA(hive, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, claimed.out(), &disposition) ==
          ERROR_SUCCESS &&
      disposition == REG_CREATED_NEW_KEY && SetText(claimed.get(), "InstallLocation", install_location) == ERROR_SUCCESS)
    return install_location;
  return LocationIn(hive, path);
}

// Without install_location the key goes from both hives; with it, only where the stored folder
// matches, ignoring case, so another folder's entry under the same key survives.
Status NativeSystem::DeleteUninstallEntry(const std::string& key, const std::optional<std::string>& install_location) {
  const std::string path = kUninstallKeys + key;
  for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    if (install_location) {
      const auto location = LocationIn(hive, path);
      const bool same = location && text::EqualsIgnoreCase(paths::RemoveBackslash(*location),
                                                           paths::RemoveBackslash(*install_location));
      if (!same) continue;
    }
    // A hive without the key counts as done. Another error ends the loop, so a failure in the
    // machine's hive leaves the user's untried.
    const LONG deleted = ::RegDeleteKeyA(hive, path.c_str());
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
      return RegistryFailure("Cannot delete key", hive, path, deleted);
  }
  return Status::Ok();
}

}  // namespace platform
