// The running programs, from a snapshot of the process list: each process's image taken by
// the file it is (volume and file ID), not by the path it was started under.

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "platform/native_system.h"
#include "platform/win32/scoped_handles.h"

namespace platform {

namespace {

struct FileIdentity {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Opened for no access at all, which neither a running image nor another's sharing refuses.
std::optional<FileIdentity> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (file == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  win32::ScopedFile file(::CreateFileA(path.c_str(), 0, kAnySharing, nullptr, OPEN_EXISTING, 0, nullptr));
  return IdentityOf(file.get());
}

std::optional<FileIdentity> IdentityOf(const std::wstring& path) {
  win32::ScopedFile file(::CreateFileW(path.c_str(), 0, kAnySharing, nullptr, OPEN_EXISTING, 0, nullptr));
  return IdentityOf(file.get());
}

std::wstring ImageOf(DWORD process_id) {
  // The limited right is what a process of another user still grants; a process that
  // refuses even that (a protected one) cannot be Morvane.
  win32::ScopedFile process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process.valid()) return std::wstring();
  std::wstring image(32768, L'\0');
  DWORD size = static_cast<DWORD>(image.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, image.data(), &size)) return std::wstring();
  image.resize(size);
  return image;
}

std::string Narrow(const std::wstring& wide) {
  const int size =
      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::optional<std::string> NativeSystem::RunningImageOf(const std::string& program_path) {
  const std::optional<FileIdentity> program = IdentityOf(program_path);
  if (!program) return std::nullopt;
  win32::ScopedFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return std::nullopt;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
    const std::wstring image = ImageOf(entry.th32ProcessID);
    if (!image.empty() && IdentityOf(image) == program) return Narrow(image);
  }
  return std::nullopt;
}

}  // namespace platform
