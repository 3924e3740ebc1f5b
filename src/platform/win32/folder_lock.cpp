// A folder's lock as a named mutex in the Global\ namespace, which every session of the
// machine sees (a deployment's SYSTEM run in session 0 and a user's wizard alike). Its name
// comes from the folder's final path, so that a short name, another letter case or a
// junction leads to the same lock; the system deletes the mutex with its last handle, so
// nothing stays behind, and a holder that dies gives it up.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "common/display_text.h"
#include "platform/absolute_path.h"
#include "platform/native_system.h"
#include "platform/next_try.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/final_path.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

class HeldMutex final : public FolderLock {
 public:
  explicit HeldMutex(win32::ScopedFile mutex) : mutex_(std::move(mutex)) {}
  ~HeldMutex() override { ::ReleaseMutex(mutex_.get()); }

 private:
  win32::ScopedFile mutex_;
};

// Upper case as the invariant locale maps it, the same for every account and session (and
// what user32's CharUpperBuff gives): kernel32's, since langpack would load user32 for this
// alone, which under Wine costs each run tens of milliseconds before its first line.
std::wstring UpperCase(const std::wstring& text) {
  if (text.empty()) return text;
  std::wstring upper(text.size(), L'\0');
  const int n = ::LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()),
                               upper.data(), static_cast<int>(upper.size()));
  return n == static_cast<int>(text.size()) ? upper : text;
}

// The final path where the folder is there, else the absolute path, without the \\?\ the
// final path starts with, so that a folder names the same before and after it is made.
std::wstring CanonicalFolder(const std::string& absolute) {
  win32::ScopedFile folder(::CreateFileA(absolute.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  std::wstring path = folder.valid() ? win32::FinalPath(folder.get()) : std::wstring();
  if (path.empty()) path = win32::WideText(absolute);
  if (path.starts_with(LR"(\\?\UNC\)"))
    path = LR"(\\)" + path.substr(8);
  else if (path.starts_with(LR"(\\?\)"))
    path = path.substr(4);
  while (path.size() > 3 && path.ends_with(L'\\')) path.pop_back();
  return UpperCase(path);
}

// A path may be longer than a mutex's name may be: the name holds a hash of it (64-bit
// FNV-1a over the UTF-16 units), which two folders share only by a chance not worth a
// longer name.
std::wstring MutexName(const std::wstring& folder) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const wchar_t unit : folder) {
    hash = (hash ^ static_cast<uint16_t>(unit)) * 0x100000001b3u;
  }
  std::wstring name(LR"(Global\MorvaneLanguagePackFolder-)");
  for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789ABCDEF"[(hash >> shift) & 15];
  return name;
}

}  // namespace

Result<std::unique_ptr<FolderLock>> NativeSystem::LockFolder(const std::string& path,
                                                             std::chrono::milliseconds wait) {
  const auto absolute = SystemAbsolutePath(path);
  if (!absolute.ok()) return absolute.status();
  const std::wstring name = MutexName(CanonicalFolder(absolute.value()));
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // No security attributes: the mutex gets the default access list of this process's
    // token, which lets no one in whom the token's owner would not let in.
    win32::ScopedFile mutex(::CreateMutexW(nullptr, FALSE, name.c_str()));
    if (mutex.valid()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero()));
      switch (::WaitForSingleObject(mutex.get(), static_cast<DWORD>(left.count()))) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:  // its holder died: what it left, the record tells the next run
          return std::unique_ptr<FolderLock>(std::make_unique<HeldMutex>(std::move(mutex)));
        case WAIT_TIMEOUT: return std::unique_ptr<FolderLock>();
        default: break;
      }
      return Status::Fail("Cannot lock " + display::Quoted(absolute.value()) + ". " +
                          win32::SystemMessage(::GetLastError()));
    }
    // A mutex another account made with its default access list may refuse this one even
    // the right to wait on it: it is held.
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED)
      return Status::Fail("Cannot lock " + display::Quoted(absolute.value()) + ". " + win32::SystemMessage(error));
    if (!WaitForNextTry(deadline)) return std::unique_ptr<FolderLock>();
  }
}

}  // namespace platform
