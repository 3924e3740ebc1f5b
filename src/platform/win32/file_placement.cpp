// rand_s, the C runtime's draw from the system's random source, is declared only on request.
#define _CRT_RAND_S
#include "platform/win32/file_placement.h"

#include <aclapi.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "platform/temp_name.h"
#include "platform/win32/system_message.h"

namespace platform::win32 {

namespace {

constexpr int kNameAttempts = 100;

// Short whatever the target's name, so a target whose name is near the length limit can
// still be replaced; drawn at random where the target's own temporary name is taken.
std::string TempName() {
  unsigned value = 0;
  rand_s(&value);
  return "~lp" + text::HexDigits(value, 8) + ".tmp";
}

// Moves the file behind `file` to `target`, replacing what stands there, through the handle
// itself: the file is not opened again by a name that could meanwhile name another one.
bool RenameOpened(HANDLE file, const std::string& target) {
  const int length = ::MultiByteToWideChar(CP_ACP, 0, target.data(), static_cast<int>(target.size()), nullptr, 0);
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + length * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->FileNameLength = length * sizeof(wchar_t);
  ::MultiByteToWideChar(CP_ACP, 0, target.data(), static_cast<int>(target.size()), info->FileName, length);
  return ::SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size()));
}

// The write of `target` failed, by default in the call just made.
Status WriteFailed(const std::string& target, DWORD error = ::GetLastError()) {
  return FileFailure("Cannot write file", target, error);
}

// MoveFileEx cannot replace a folder, also not a link to one, so such a link is deleted
// first. Only what the handle itself shows as a reparse point is deleted: Wine opens the
// folder a Unix link names, and deleting that would delete the folder.
void RemoveFolderLink(const std::string& path) {
  ScopedFile link(::CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!link.valid() || !::GetFileInformationByHandleEx(link.get(), FileAttributeTagInfo, &info, sizeof info) ||
      !(info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return;
  FILE_DISPOSITION_INFO disposition{TRUE};
  ::SetFileInformationByHandle(link.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

Replacement::~Replacement() {
  if (!temp_ours_) return;
  if (file_.valid()) file_.close();
  ::DeleteFileA(temp_.c_str());
}

Replacement::Standing Replacement::StandingOf(const OpenedEntry& current) {
  if (!current.opened()) return Standing::Nothing;
  if (current.is_link()) return current.is_folder() ? Standing::FolderLink : Standing::FileLink;
  if (current.is_folder()) return Standing::Other;
  return current.is_read_only() ? Standing::ReadOnlyFile : Standing::PlainFile;
}

Replacement::Standing Replacement::LookAtTarget(DWORD* in_use) const {
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  if (in_use) {
    const OpenedEntry current = folder_.Open(name_, DELETE | FILE_READ_ATTRIBUTES, kShare);
    *in_use = current.opened() || current.missing() ? ERROR_SUCCESS : current.error();
    // What cannot be opened for a delete is looked at as it stands.
    if (*in_use == ERROR_SUCCESS) return StandingOf(current);
  }
  return StandingOf(folder_.Open(name_, FILE_READ_ATTRIBUTES, kShare));
}

Status Replacement::RefusedLink(Standing standing) const {
  if (at_link_ == AtLink::Refuse && (standing == Standing::FolderLink || standing == Standing::FileLink))
    return Status::LinkRefused(target_, kLinkOnTheWay);
  return Status::Ok();
}

// For the move that stands in where ReplaceFile failed: ReplaceFile carries the list
// itself, a move does not. The list is read from the entry itself, never through a link.
Status Replacement::CarryAccessList() {
  const OpenedEntry current = folder_.Open(name_, READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (!current.opened() || current.is_link() || current.is_folder()) return Status::Ok();
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD error = ::GetSecurityInfo(current.handle(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                  nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return WriteFailed(target_, error);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  // A list that took nothing from the folder above must not take anything from the new one.
  const SECURITY_INFORMATION kept = DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED)
                                                                     ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                     : UNPROTECTED_DACL_SECURITY_INFORMATION);
  error = ::SetNamedSecurityInfoA(temp_.data(), SE_FILE_OBJECT, kept, nullptr, nullptr, dacl, nullptr);
  ::LocalFree(descriptor);
  if (error != ERROR_SUCCESS) return WriteFailed(target_, error);
  return Status::Ok();
}

bool Replacement::CreateTemp(const std::string& path, DWORD& error) {
  temp_ = path;
  // DELETE, so that Finish can move it into place through this handle.
  const HANDLE made =
      ::CreateFileA(temp_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  error = made == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
  if (error == ERROR_ALREADY_EXISTS) error = ERROR_FILE_EXISTS;
  file_ = ScopedFile(made);
  temp_ours_ = file_.valid();
  return temp_ours_;
}

Status Replacement::Begin() {
  const std::string folder = paths::ExtractFilePath(target_);
  const std::string own = folder + TempNameFor(name_);
  DWORD error = ERROR_SUCCESS;
  // The target's own temporary name first, after what a killed write of the target left
  // there goes (a link there goes itself); then names drawn at random, should something
  // stay there.
  if (CreateTemp(own, error) || (error == ERROR_FILE_EXISTS && ::DeleteFileA(own.c_str()) && CreateTemp(own, error)))
    return Status::Ok();
  for (int attempt = 0; error == ERROR_FILE_EXISTS && attempt < kNameAttempts; ++attempt)
    if (CreateTemp(folder + TempName(), error)) return Status::Ok();
  return FileFailure("Cannot create file", target_, error);
}

Status Replacement::Finish() {
  // Looked at again only now, so that a link put at the name while the bytes were written
  // is replaced like any other link and never handed to ReplaceFile, which under Wine
  // moves what a Unix link names instead of the link.
  DWORD in_use = ERROR_SUCCESS;
  const Standing standing = LookAtTarget(&in_use);
  if (Status refused = RefusedLink(standing); !refused.ok()) return refused;
  if (standing == Standing::ReadOnlyFile) return WriteFailed(target_, ERROR_ACCESS_DENIED);
  if (standing != Standing::PlainFile) {
    if (standing == Standing::FolderLink) RemoveFolderLink(target_);
    if (!RenameOpened(file_.get(), target_)) return WriteFailed(target_);
    temp_ours_ = false;
    // Closed only now, and checked: a write the system held back may fail here.
    return file_.close() ? Status::Ok() : WriteFailed(target_);
  }
  // ReplaceFile opens the new file itself, and Wine will not replace a file while anyone has
  // it open.
  if (!file_.close()) return WriteFailed(target_);
  // A file another program holds without letting it be deleted cannot be replaced; found
  // first, since Wine's ReplaceFile would leave its own moved-aside copy behind.
  if (in_use != ERROR_SUCCESS) return WriteFailed(target_, in_use);
  // ReplaceFile keeps what the owner set on the old file: its security, attributes and
  // streams; an access list it cannot carry fails it, and the move below carries that
  // list or fails. Wine moves the old file aside before it moves the new one in, so when
  // that fails there may be no target left; the move below then puts the new file in place.
  if (::ReplaceFileA(target_.c_str(), temp_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    temp_ours_ = false;
    return Status::Ok();
  }
  if (Status failed = WriteFailed(target_); ::GetFileAttributesA(temp_.c_str()) == INVALID_FILE_ATTRIBUTES) {
    temp_ours_ = false;
    return failed;
  }
  if (Status carried = CarryAccessList(); !carried.ok()) return carried;
  if (!::MoveFileExA(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return WriteFailed(target_);
  temp_ours_ = false;
  return Status::Ok();
}

}  // namespace platform::win32

namespace platform {

std::string TempNameFor(std::string_view name) { return "~lp" + TempNameCode(name) + ".tmp"; }

}  // namespace platform
