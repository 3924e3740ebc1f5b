#include "platform/record_folder_access.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/win32/file_copy.h"
#include "platform/win32/opened_entry.h"
#include "platform/win32/scoped_handles.h"
#include "platform/win32/system_message.h"

namespace platform {

namespace {

using win32::FileFailure;

// A SID of a kind the system knows by number.
struct KnownSid {
  explicit KnownSid(WELL_KNOWN_SID_TYPE type) {
    DWORD size = sizeof bytes;
    made = ::CreateWellKnownSid(type, nullptr, bytes, &size) != 0;
  }
  PSID get() { return bytes; }
  BYTE bytes[SECURITY_MAX_SID_SIZE] = {};
  bool made = false;
};

// NT SERVICE\TrustedInstaller, which owns the system's own folders; no well-known number
// names it.
constexpr wchar_t kTrustedInstaller[] = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// What lets a holder change the folder or what is in it.
constexpr ACCESS_MASK kChanging = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                  WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

class LocalMemory {
 public:
  ~LocalMemory() { ::LocalFree(memory_); }
  void** out() { return &memory_; }
  void* get() const { return memory_; }

 private:
  void* memory_ = nullptr;
};

// The account the undo runs as: what it could change there, it could as well do itself.
// (Wine keeps no access lists of files and shows this account as owner and with full
// control of every folder.)
bool IsProcessUser(PSID sid) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const win32::ScopedFile held(token);
  alignas(TOKEN_USER) BYTE bytes[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD size = 0;
  return ::GetTokenInformation(token, TokenUser, bytes, sizeof bytes, &size) &&
         ::EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(bytes)->User.Sid);
}

bool Trusted(PSID sid) {
  KnownSid administrators(WinBuiltinAdministratorsSid), system(WinLocalSystemSid);
  if (administrators.made && ::EqualSid(sid, administrators.get())) return true;
  if (system.made && ::EqualSid(sid, system.get())) return true;
  if (IsProcessUser(sid)) return true;
  LocalMemory trusted_installer;
  return ::ConvertStringSidToSidW(kTrustedInstaller, reinterpret_cast<PSID*>(trusted_installer.out())) &&
         ::EqualSid(sid, trusted_installer.get());
}

std::string SidText(PSID sid) {
  LocalMemory text;
  if (!::ConvertSidToStringSidA(sid, reinterpret_cast<LPSTR*>(text.out()))) return "an account";
  return static_cast<const char*>(text.get());
}

// Why the owner or the access list lets someone else change the folder; empty when nobody can.
std::string WhoElseCanChange(PSID owner, PACL dacl) {
  if (!dacl) return "it has no access list, which lets everyone change it";
  if (owner && !Trusted(owner)) return "its owner, " + SidText(owner) + ", may change its access list";
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!::GetAce(dacl, i, &ace)) return "its access list cannot be read";
    const auto* header = static_cast<const ACE_HEADER*>(ace);
    if (header->AceFlags & INHERIT_ONLY_ACE) continue;  // for what is below, not the folder
    if (header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
      return "its access list holds a kind of entry that is not read here";
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
    const PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    if ((allowed->Mask & kChanging) && !Trusted(sid)) return SidText(sid) + " may write or delete there";
  }
  return std::string();
}

}  // namespace

Status KeepToAdministrators(const PathBelow& folder) {
  const std::string full = folder.Full();
  constexpr char kWhat[] = "Cannot keep the folder to administrators";
  win32::HeldFolders parents(folder.root);
  if (Status s = win32::EnterExisting(parents, paths::ExtractFilePath(folder.rest), kLinkOnTheWay, kWhat, full); !s.ok())
    return s;
  const win32::OpenedEntry entry = parents.Open(paths::ExtractFileName(folder.rest), READ_CONTROL | WRITE_DAC | WRITE_OWNER,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (!entry.opened()) return FileFailure(kWhat, full, entry.error());
  if (entry.is_link()) return Status::LinkRefused(full, kLinkOnTheWay);
  if (!entry.is_folder()) return FileFailure(kWhat, full, ERROR_DIRECTORY);

  KnownSid administrators(WinBuiltinAdministratorsSid), system(WinLocalSystemSid);
  if (!administrators.made || !system.made) {
    const DWORD error = ::GetLastError();
    return FileFailure(kWhat, full, error);
  }
  BYTE acl_bytes[sizeof(ACL) + 2 * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE)];
  const auto acl = reinterpret_cast<PACL>(acl_bytes);
  constexpr DWORD kBelow = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
  if (!::InitializeAcl(acl, sizeof acl_bytes, ACL_REVISION) ||
      !::AddAccessAllowedAceEx(acl, ACL_REVISION, kBelow, FILE_ALL_ACCESS, administrators.get()) ||
      !::AddAccessAllowedAceEx(acl, ACL_REVISION, kBelow, FILE_ALL_ACCESS, system.get())) {
    const DWORD error = ::GetLastError();
    return FileFailure(kWhat, full, error);
  }
  // Protected, so the IDE folder's rights no longer reach in. Set on a file or folder,
  // the system hands the inheritable entries down to what is already below.
  const DWORD set = ::SetSecurityInfo(entry.handle(), SE_FILE_OBJECT,
                                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                          PROTECTED_DACL_SECURITY_INFORMATION,
                                      administrators.get(), nullptr, acl, nullptr);
  if (set != ERROR_SUCCESS) return FileFailure(kWhat, full, set);
  return Status::Ok();
}

Status CheckKeptToAdministrators(const std::string& folder) {
  const std::string path = paths::RemoveBackslash(folder);
  const win32::OpenedEntry entry(path, READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, L"");
  if (!entry.opened()) return FileFailure("Cannot read who may change the folder", path, entry.error());
  std::string why;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  LocalMemory descriptor;
  if (entry.is_link()) {
    why = "it is a link or junction";
  } else if (const DWORD read = ::GetSecurityInfo(entry.handle(), SE_FILE_OBJECT,
                                                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                                  nullptr, &dacl, nullptr, descriptor.out());
             read != ERROR_SUCCESS) {
    return FileFailure("Cannot read who may change the folder", path, read);
  } else {
    why = WhoElseCanChange(owner, dacl);
  }
  if (why.empty()) return Status::Ok();
  return Status::Fail(text::Cat({"The record folder ", display::Quoted(path), " is not kept to administrators (", why,
                                 "): others can change it, so the undo will not trust it."}));
}

}  // namespace platform
