// Setup.exe as the uninstaller, under Wine: registering the running program for the record
// of an install, and undoing that install as Setup.exe /UNINSTALL does.

#include <windows.h>

#include <aclapi.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/uninstall/after_install.h"
#include "app/uninstall/uninstaller.h"
#include "common/text.h"
#include "common/version.h"
#include "install/session/exit_code.h"
#include "install/session/install_log.h"
#include "platform/record_folder_access.h"
#include "platform/win32/running_program.h"
#include "support/recording_sink.h"
#include "support/scenario_disk.h"

namespace {

using testing::HasSubstr;
using testing_support::RecordingSink;

// The trailing backslash lets a key name be appended directly. The key below is complete and is
// passed as it stands.
constexpr char kUninstallKeys[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kPendingRemovals[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

// Both helpers hand out references to the platform's shared objects, so what a test does through
// them reaches the real files and registry and has to be undone by the fixture.
platform::Platform& fs() { return platform::SystemPlatform(); }
platform::System& system() { return platform::TheSystem(); }

// A value of a key, as text (REG_SZ, REG_MULTI_SZ joined by NULs) or number (REG_DWORD).
struct RegistryValue {
  DWORD type = 0;
  std::string bytes;
  // Stops at the first NUL, so for a REG_MULTI_SZ it gives just the first string. A search through
  // a whole list has to use `bytes`. Without a NUL, find gives npos and the full text is returned.
  std::string Text() const { return bytes.substr(0, bytes.find('\0')); }
  // Data of another size than four bytes reads as 0, so a check for 1 fails on a wrongly typed
  // value instead of reading past its end.
  DWORD Number() const { return bytes.size() == sizeof(DWORD) ? *reinterpret_cast<const DWORD*>(bytes.data()) : 0; }
};

// Asks for the size first, then for the data. Any failure of either call gives nullopt, so a key
// that cannot be read looks the same as a missing value.
std::optional<RegistryValue> ReadValue(HKEY hive, const std::string& key, const char* name) {
  DWORD type = 0, size = 0;
  if (::RegGetValueA(hive, key.c_str(), name, RRF_RT_ANY, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  std::string bytes(size, '\0');
  if (::RegGetValueA(hive, key.c_str(), name, RRF_RT_ANY, &type, bytes.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  // The size from the first call may include room for a terminator the value turns out not to
  // need. The second call sets the count really written, and the spare bytes are cut off here.
  bytes.resize(size);
  return RegistryValue{type, bytes};
}

// Where the entry was written: the machine's list where the test may write it, else the user's.
std::optional<HKEY> HiveOf(const std::string& key) {
  // DisplayName serves as the sign that an entry exists. The machine's list is asked first, so it
  // wins if both lists hold the key.
  for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
    if (ReadValue(hive, kUninstallKeys + key, "DisplayName")) return hive;
  return std::nullopt;
}

std::string RunningProgram() {
  // Zeroed, so that a failing call leaves an empty path rather than garbage.
  char path[MAX_PATH * 4] = {};
  ::GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

// The sample install (sample_install.h) on disk, with a readme of the IDE's own that the
// install replaces.
class UninstallerTest : public testing::Test {
 protected:
  UninstallerTest() : disk(testing_support::MakeRealDisk()), place{disk->Path("IDE"), "Deutsch"} {
    testing_support::AddSample(*disk);
    disk->Write("IDE\\readme.txt", "the IDE's own readme");
    // A plain key some other folder's entry holds already leaves this test the hashed one.
    key = uninstall::ChosenUninstallKey(place, system());
    // As Setup.exe holds itself at its start, for the uninstaller's copy.
    EXPECT_TRUE(platform::win32::HoldRunningProgram().ok());
    pending_before = ReadValue(HKEY_LOCAL_MACHINE, kPendingRemovals, "PendingFileRenameOperations");
  }
  ~UninstallerTest() override {
    (void)system().DeleteUninstallEntry(key, place.ide_folder);
    // The removals this test asked for at the next start name folders that go with it.
    if (pending_before)
      ::RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPendingRemovals, "PendingFileRenameOperations", pending_before->type,
                        pending_before->bytes.data(), static_cast<DWORD>(pending_before->bytes.size()));
    else
      ::RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kPendingRemovals, "PendingFileRenameOperations");
  }

  void Install() {
    RecordingSink sink;
    ASSERT_TRUE(testing_support::InstallSample(*disk, sink).ok()) << testing::PrintToString(sink.failures);
  }
  // Another test program's entry may take the plain key meanwhile: the key is the one registered.
  core::Result<uninstall::RegisteredUninstaller> Register() {
    auto registered = uninstall::RegisterUninstaller(disk->Path("IDE"), "Deutsch.lang", fs(), system());
    if (registered.ok()) key = registered.value().key;
    return registered;
  }
  bool Exists(std::string_view relative) { return disk->Tree("").contains(std::string(relative)); }
  // Whether an entry of that name stands for this test's folder: other tests of the prefix
  // register the same language for folders of their own, and one may take the name the
  // moment an undo here frees it.
  bool EntryOfThisFolder(const std::string& name) const {
    const std::optional<HKEY> hive = HiveOf(name);
    if (!hive) return false;
    const auto location = ReadValue(*hive, kUninstallKeys + name, "InstallLocation");
    return location && location->Text() == disk->Path("IDE");
  }
  // Setup.exe /UNINSTALL started from the folder: the exit code.
  int RunUninstaller(const std::string& folder, RecordingSink& sink) {
    UndoSession session(sink, "Setup.exe", uninstall::UninstallerHooks(system()));
    return uninstall::RunUninstaller(folder, session, sink, fs(), system()).exit_code;
  }

  std::string Uninstaller() const { return disk->Path("IDE\\Deutsch\\Uninstall\\Uninstall.exe"); }

  // Must stay declared before `place`: members are initialized in the order of declaration, and
  // `place` is built from a path of this disk.
  std::unique_ptr<testing_support::ScenarioDisk> disk;
  RecordPlace place;
  std::string key;
  // Empty means the value did not exist, in which case the destructor deletes it instead of
  // writing an empty one.
  std::optional<RegistryValue> pending_before;
};

TEST_F(UninstallerTest, RegistersTheRunningProgramAsTheUninstallerOfTheRecord) {
  Install();
  ASSERT_TRUE(Register().ok());

  EXPECT_EQ(disk->Read("IDE\\Deutsch\\Uninstall\\Uninstall.exe"), fs().ReadFile(RunningProgram()).value());
  const std::optional<HKEY> hive = HiveOf(key);
  ASSERT_TRUE(hive) << "no entry " << key;
  const std::string entry = kUninstallKeys + key;
  const std::string command = "\"" + Uninstaller() + "\" /UNINSTALL";
  const struct {
    const char* name;
    std::string text;
  } texts[] = {
      {"DisplayName", "Sample - Deutsch"},  {"DisplayVersion", kProductVersion},
      {"InstallLocation", disk->Path("IDE")}, {"UninstallString", command},
      {"QuietUninstallString", command + " /VERYSILENT"},
  };
  for (const auto& text : texts) {
    const auto value = ReadValue(*hive, entry, text.name);
    ASSERT_TRUE(value) << text.name;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ)) << text.name;
    EXPECT_EQ(value->Text(), text.text) << text.name;
  }
  EXPECT_FALSE(ReadValue(*hive, entry, "Publisher").value_or(RegistryValue{}).Text().empty());
  for (const char* flag : {"NoModify", "NoRepair"}) EXPECT_EQ(ReadValue(*hive, entry, flag).value().Number(), 1u) << flag;
  const auto size = ReadValue(*hive, entry, "EstimatedSize");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size->Number(), 1u);  // 48 bytes of files, in whole KB

  ASSERT_TRUE(system().DeleteUninstallEntry(key, place.ide_folder).ok());
  EXPECT_FALSE(EntryOfThisFolder(key));
}

// The numbers of a pack's version are REG_DWORD values, and an entry rewritten for a pack
// without a version keeps none of them.
TEST_F(UninstallerTest, TheVersionNumbersComeWithThePacksVersionAndGoWithoutIt) {
  const std::string setup_ini = disk->Read("Pack\\setup.ini");
  disk->Write("Pack\\setup.ini", setup_ini + "Version=4.2.7\r\n");
  Install();
  ASSERT_TRUE(Register().ok());
  const std::optional<HKEY> hive = HiveOf(key);
  ASSERT_TRUE(hive) << "no entry " << key;
  const std::string entry = kUninstallKeys + key;
  EXPECT_EQ(ReadValue(*hive, entry, "DisplayVersion").value_or(RegistryValue{}).Text(), "4.2.7");
  for (const auto& [name, number] : {std::pair{"VersionMajor", 4u}, std::pair{"VersionMinor", 2u}}) {
    const auto value = ReadValue(*hive, entry, name);
    ASSERT_TRUE(value) << name;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD)) << name;
    EXPECT_EQ(value->Number(), number) << name;
  }

  disk->Write("Pack\\setup.ini", setup_ini);
  Install();
  ASSERT_TRUE(Register().ok());
  ASSERT_EQ(kUninstallKeys + key, entry);
  ASSERT_EQ(HiveOf(key), hive);
  EXPECT_EQ(ReadValue(*hive, entry, "DisplayVersion").value_or(RegistryValue{}).Text(), kProductVersion);
  EXPECT_FALSE(ReadValue(*hive, entry, "VersionMajor"));
  EXPECT_FALSE(ReadValue(*hive, entry, "VersionMinor"));
}

// The system's removal of an entry for a folder: another folder's entry under that key
// stays in either list, the folder's own goes however its location is spelled.
TEST_F(UninstallerTest, AnEntryIsRemovedForAFolderOnlyWhereItIsThatFolders) {
  const std::string other_key = "Morvane language pack " + std::to_string(::GetCurrentProcessId()) + " test";
  const std::string path = kUninstallKeys + other_key;
  const std::string location = disk->Path("Other IDE");
  ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), "InstallLocation", REG_SZ, location.c_str(),
                              static_cast<DWORD>(location.size() + 1)),
            ERROR_SUCCESS);
  ASSERT_TRUE(system().DeleteUninstallEntry(other_key, disk->Path("IDE")).ok());
  EXPECT_TRUE(ReadValue(HKEY_CURRENT_USER, path, "InstallLocation"));
  EXPECT_TRUE(system().DeleteUninstallEntry(other_key, text::UpperCase(location) + "\\").ok());
  EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, path, "InstallLocation"));
  ::RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());  // a failure above leaves no key to later tests
}

// A key is made for the first claim alone, holding its folder at once: a second folder's
// install that looks a moment later finds it taken, the first folder's finds it its own.
TEST_F(UninstallerTest, TheFirstClaimOfAKeyHoldsIt) {
  const std::string claimed_key = "Morvane language pack " + std::to_string(::GetCurrentProcessId()) + " claim";
  const std::string first = disk->Path("IDE"), second = disk->Path("Other IDE");
  EXPECT_EQ(system().ClaimUninstallEntry(claimed_key, first), first);
  EXPECT_EQ(system().ClaimUninstallEntry(claimed_key, second), first);
  EXPECT_EQ(system().ClaimUninstallEntry(claimed_key, first), first);
  ASSERT_TRUE(system().DeleteUninstallEntry(claimed_key, first).ok());
  EXPECT_EQ(system().ClaimUninstallEntry(claimed_key, second), second);
  ASSERT_TRUE(system().DeleteUninstallEntry(claimed_key, second).ok());
}

TEST_F(UninstallerTest, RegisteringAgainNamesTheEntryInTheRecordOnce) {
  Install();
  Install();
  for (int time = 0; time < 2; ++time) ASSERT_TRUE(Register().ok());
  const std::string record = disk->Read("IDE\\Deutsch\\Uninstall\\Record.ini");
  // The first and the last match are the same when the section occurs once, but also when it does
  // not occur at all. The check of the Key line below covers that second case.
  EXPECT_EQ(record.find("[Uninstaller "), record.rfind("[Uninstaller "));
  EXPECT_THAT(record, HasSubstr("Key=" + key + "\r\n"));
}

TEST_F(UninstallerTest, WithoutARecordNothingIsRegistered) {
  const auto registered = Register();
  EXPECT_FALSE(registered.ok());
  EXPECT_THAT(registered.message(), HasSubstr("There is no install record at"));
  EXPECT_FALSE(EntryOfThisFolder(key));
  EXPECT_FALSE(Exists("IDE\\Deutsch\\"));
}

TEST_F(UninstallerTest, TheUninstallerUndoesTheRecordUnregistersAndLeavesItselfToTheNextStart) {
  auto before = disk->Tree("IDE");
  Install();
  ASSERT_TRUE(Register().ok());

  RecordingSink sink;
  EXPECT_EQ(RunUninstaller(disk->Path("IDE\\Deutsch\\Uninstall\\"), sink), kExitOk)
      << testing::PrintToString(sink.failures);

  // All is as before but the uninstaller, which cannot remove itself while it runs.
  before["Deutsch\\"] = before["Deutsch\\Uninstall\\"] = "";
  before["Deutsch\\Uninstall\\Uninstall.exe"] = fs().ReadFile(RunningProgram()).value();
  EXPECT_EQ(disk->Tree("IDE"), before);
  EXPECT_FALSE(EntryOfThisFolder(key));
  // The running program, its folder and the language folder go when the system next starts.
  const auto pending = ReadValue(HKEY_LOCAL_MACHINE, kPendingRemovals, "PendingFileRenameOperations");
  ASSERT_TRUE(pending);
  for (const std::string& path : {Uninstaller(), disk->Path("IDE\\Deutsch\\Uninstall"), disk->Path("IDE\\Deutsch")})
    EXPECT_THAT(pending->bytes, HasSubstr(path + std::string(1, '\0'))) << path;
}

TEST_F(UninstallerTest, OutsideARecordFolderTheUninstallerStopsWithAUsageExit) {
  RecordingSink sink;
  // The IDE folder exists but holds no record itself, so the run has to stop on the kind of folder
  // and not on a missing path.
  EXPECT_EQ(RunUninstaller(disk->Path("IDE\\"), sink), kExitUsage);
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_THAT(sink.reports[0], HasSubstr("is no record folder"));
}

TEST_F(UninstallerTest, TheHeldProgramCanBeNeitherRenamedNorWrittenAndIsWhatIsCopied) {
  // The fixture's constructor already holds the program at this point, so this also shows that the
  // hold still lets others read.
  const std::string original = fs().ReadFile(RunningProgram()).value();
  // The wide call takes its size in characters, hence MAX_PATH * 4 and not sizeof, which would be
  // twice as much.
  wchar_t running[MAX_PATH * 4] = {};
  ::GetModuleFileNameW(nullptr, running, MAX_PATH * 4);
  const std::wstring aside = std::wstring(running) + L".aside";
  // Were it renamed away, a file planted at its path would be copied at the end
  // of the run.
  EXPECT_FALSE(::MoveFileExW(running, aside.c_str(), 0));
  // Has to be read before another system call replaces it. A sharing violation, unlike a denied
  // access, points to an open handle and not to the file's rights.
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // This open shares everything itself, so a sharing conflict can come only from what is already
  // open on the file.
  const HANDLE write = ::CreateFileW(running, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(write, INVALID_HANDLE_VALUE);
  if (write != INVALID_HANDLE_VALUE) ::CloseHandle(write);

  Install();
  ASSERT_TRUE(Register().ok());
  EXPECT_EQ(disk->Read("IDE\\Deutsch\\Uninstall\\Uninstall.exe"), original);
}

// The access list of a folder, as the system reads it back.
struct FolderSecurity {
  // `owner` and `dacl` point into `descriptor`, so they are valid only while this object lives. If
  // the read fails they stay null and `control` stays 0.
  explicit FolderSecurity(const std::string& path) {
    read = ::GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                   &owner, nullptr, &dacl, nullptr, &descriptor);
    if (read == ERROR_SUCCESS) ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  }
  // Frees the one block behind all the pointers. LocalFree accepts null, which covers a failed
  // read. The object must not be copied, or the block would be freed twice.
  ~FolderSecurity() { ::LocalFree(descriptor); }
  DWORD read = ERROR_SUCCESS;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
};

struct WellKnown {
  explicit WellKnown(WELL_KNOWN_SID_TYPE type) {
    // Goes in as the room available and comes back as the length of the identifier.
    DWORD size = sizeof bytes;
    EXPECT_TRUE(::CreateWellKnownSid(type, nullptr, bytes, &size));
  }
  // Points into this object, so a temporary serves only until the end of the full expression that
  // creates it.
  PSID get() { return bytes; }
  BYTE bytes[SECURITY_MAX_SID_SIZE] = {};
};

// Whether the access list of `sid` alone, protected, set on the folder reads
// back as set: Wine keeps no access lists of files, and makes one up from the
// Unix modes.
bool KeepsAccessLists(const std::string& folder, PSID sid) {
  // Room for a list with one entry for an identifier of any length. ACCESS_ALLOWED_ACE already
  // contains the identifier's first DWORD, so four bytes are to spare.
  BYTE bytes[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE];
  const auto acl = reinterpret_cast<PACL>(bytes);
  // The folder must not exist yet, since creating it again fails. A failure at any step counts as
  // "keeps no lists", and the caller then skips its checks.
  if (!::CreateDirectoryA(folder.c_str(), nullptr) || !::InitializeAcl(acl, sizeof bytes, ACL_REVISION) ||
      !::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) ||
      ::SetNamedSecurityInfoA(const_cast<char *>(folder.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
                              nullptr) != ERROR_SUCCESS)
    return false;
  const FolderSecurity read(folder);
  // One entry and the protected flag are enough as proof here. Whose entry it is does not get
  // compared.
  return read.read == ERROR_SUCCESS && read.dacl && read.dacl->AceCount == 1 && (read.control & SE_DACL_PROTECTED);
}

TEST_F(UninstallerTest, AnEntryForEveryUserKeepsTheRecordFolderToAdministrators) {
  Install();
  const auto registered = Register();
  ASSERT_TRUE(registered.ok()) << registered.message();
  if (HiveOf(key) != HKEY_LOCAL_MACHINE) GTEST_SKIP() << "the machine's list is not writable here";
  EXPECT_EQ(registered.value().rights, uninstall::RecordFolderRights::AdministratorsOnly);
  EXPECT_TRUE(platform::CheckKeptToAdministrators(disk->Path("IDE\\Deutsch\\Uninstall\\")).ok());
  WellKnown probe_sid(WinBuiltinAdministratorsSid);
  if (!KeepsAccessLists(disk->Path("probe"), probe_sid.get()))
    GTEST_SKIP() << "this system keeps no access lists of files, so none can be read back";

  const FolderSecurity folder(disk->Path("IDE\\Deutsch\\Uninstall"));
  ASSERT_EQ(folder.read, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(folder.control & SE_DACL_PROTECTED);
  WellKnown administrators(WinBuiltinAdministratorsSid), system(WinLocalSystemSid);
  EXPECT_TRUE(folder.owner && ::EqualSid(folder.owner, administrators.get()));
  ASSERT_TRUE(folder.dacl);
  ASSERT_EQ(folder.dacl->AceCount, 2u);
  PSID expected[] = {administrators.get(), system.get()};
  for (DWORD i = 0; i < 2; ++i) {
    void* ace = nullptr;
    ASSERT_TRUE(::GetAce(folder.dacl, i, &ace));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE *>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_EQ(allowed->Header.AceFlags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE),
              OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
    EXPECT_EQ(allowed->Mask & FILE_ALL_ACCESS, static_cast<DWORD>(FILE_ALL_ACCESS));
    EXPECT_TRUE(::EqualSid(const_cast<DWORD *>(&allowed->SidStart), expected[i])) << i;
  }
}

// Whether the access list lets `sid` do all of `access`; a missing list lets
// everyone.
bool Grants(PACL dacl, PSID sid, DWORD access) {
  if (!dacl) return true;
  // One entry must name exactly `sid` and hold all the bits. Rights spread over several entries,
  // or gained through a group, do not count. For FILE_ADD_FILE (0x2), a mask of 0x1200A9 (read and
  // execute) gives 0 and is passed over.
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!::GetAce(dacl, i, &ace)) return false;
    // The header is common to all kinds of entries. The type is tested first below, before the
    // mask and the identifier are used as those of an allowing entry.
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE *>(ace);
    if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && (allowed->Mask & access) == access &&
        ::EqualSid(const_cast<DWORD *>(&allowed->SidStart), sid))
      return true;
  }
  return false;
}

// Who else gets what on a registered record folder, and whether the undo then
// refuses it.
struct LooseningCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  WELL_KNOWN_SID_TYPE who;
  DWORD access;  // 0: no access list at all
  bool refused;
};

class RecordFolderTrustTest : public UninstallerTest, public testing::WithParamInterface<LooseningCase> {};

TEST_P(RecordFolderTrustTest, AnUndoRefusesARecordFolderOthersCanChange) {
  const LooseningCase& loosening = GetParam();
  Install();
  ASSERT_TRUE(Register().ok());
  if (HiveOf(key) != HKEY_LOCAL_MACHINE) GTEST_SKIP() << "the machine's list is not writable here";
  const std::string folder = disk->Path("IDE\\Deutsch\\Uninstall");
  // Stays null when the case has no access. Setting a null list below removes all restrictions,
  // which is different from an empty list that lets nobody in.
  PACL loosened = nullptr;
  if (loosening.access) {
    const FolderSecurity now(folder);
    ASSERT_EQ(now.read, static_cast<DWORD>(ERROR_SUCCESS));
    WellKnown who(loosening.who);
    EXPLICIT_ACCESS_A grant{};
    grant.grfAccessPermissions = loosening.access;
    // Adds the rights to those already in the list, so the entries for administrators and the
    // system remain and the loosening is the only change.
    grant.grfAccessMode = GRANT_ACCESS;
    grant.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    // With TRUSTEE_IS_SID this field carries a pointer to an identifier and not a name, hence the
    // cast. `who` has to live until the list has been built.
    grant.Trustee.ptstrName = static_cast<LPSTR>(who.get());
    ASSERT_EQ(::SetEntriesInAclA(1, &grant, now.dacl, &loosened), static_cast<DWORD>(ERROR_SUCCESS));
  }
  ASSERT_EQ(::SetNamedSecurityInfoA(const_cast<char *>(folder.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, loosened, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
  ::LocalFree(loosened);
  // Without a list everyone may add files.
  if (!Grants(FolderSecurity(folder).dacl, WellKnown(loosening.who).get(),
              loosening.access ? loosening.access : FILE_ADD_FILE))
    GTEST_SKIP() << "this system did not keep the loosened access list (Wine "
                    "keeps only what Unix modes hold)";
  // Read after the loosening and before the undo, to show below that a refusal leaves the record
  // untouched.
  const std::string record = disk->Read("IDE\\Deutsch\\Uninstall\\Record.ini");

  RecordingSink sink;
  const int code = RunUninstaller(folder + "\\", sink);
  // The control case: rights that cannot change the folder must not stop the undo.
  if (!loosening.refused) {
    EXPECT_EQ(code, kExitOk) << testing::PrintToString(sink.failures);
    return;
  }
  EXPECT_EQ(code, kExitUsage);
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_THAT(sink.reports[0], HasSubstr("others can change it, so the undo will not trust it"));
  EXPECT_EQ(disk->Read("IDE\\Deutsch\\Uninstall\\Record.ini"), record);
  // A refused undo must leave the registration in place too, not only the files.
  EXPECT_TRUE(HiveOf(key));
}

// Adding files, deleting, and rewriting the list, which lets its holder grant itself the rest, are
// each enough for a refusal. Reading and executing are not.
INSTANTIATE_TEST_SUITE_P(
    Loosenings, RecordFolderTrustTest,
    testing::Values(LooseningCase{"EveryoneAddsFiles", WinWorldSid, FILE_ADD_FILE, true},
                    LooseningCase{"UsersDelete", WinBuiltinUsersSid, DELETE, true},
                    LooseningCase{"AuthenticatedUsersChangeTheList", WinAuthenticatedUserSid, WRITE_DAC, true},
                    LooseningCase{"NoAccessList", WinWorldSid, 0, true},
                    LooseningCase{"EveryoneOnlyReads", WinWorldSid, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, false}),
    [](const testing::TestParamInfo<LooseningCase>& info) { return std::string(info.param.name); });

// What Setup.exe's install runs do once the install has ended.
struct AfterInstallCase {
  const char* name;
  bool installed;
  bool uninstaller_blocked;  // a folder stands where the copy goes
  bool record_unreadable;    // a folder stands where the record is
  const char* note;          // in the log; none: the log says nothing of an uninstaller
  const char* failure;       // the line returned, a failure of the run; none: it returns none
  bool registered;
};

class RegisterAfterInstallTest : public UninstallerTest, public testing::WithParamInterface<AfterInstallCase> {};

TEST_P(RegisterAfterInstallTest, RegistersWhatTheRunRecordedAndReturnsWhatFailed) {
  const AfterInstallCase& run = GetParam();
  if (run.installed) Install();
  if (run.uninstaller_blocked) disk->Write("IDE\\Deutsch\\Uninstall\\Uninstall.exe\\in the way", "");
  if (run.record_unreadable) disk->Write("IDE\\Deutsch\\Uninstall\\Record.ini\\in the way", "");
  RecordingSink shown;
  InstallLog log(shown, "Setup.exe");
  const std::vector<std::string> failures =
      uninstall::RegisterAfterInstall(disk->Path("IDE"), "C:\\Pack\\Data\\Deutsch.lang", log, fs(), system());

  EXPECT_TRUE(shown.lines.empty() && shown.reports.empty()) << testing::PrintToString(shown.lines);
  const std::string text = log.Text();
  if (const size_t note = run.note ? text.find(run.note) : std::string::npos; note != std::string::npos) {
    // The key the log names is the one registered, whichever the system left free.
    const size_t start = note + std::string(run.note).size();
    key = text.substr(start, text.find("\r\n", start) - start);
  } else {
    EXPECT_FALSE(run.note) << text;
    EXPECT_THAT(text, testing::Not(HasSubstr("ninstaller")));
  }
  if (run.failure)
    EXPECT_THAT(failures, testing::ElementsAre(testing::StartsWith(run.failure)));
  else
    EXPECT_THAT(failures, testing::IsEmpty());
  EXPECT_EQ(HiveOf(key).has_value(), run.registered);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RegisterAfterInstallTest,
    testing::Values(AfterInstallCase{"Recorded", true, false, false,
                                     "Uninstaller registered in the list of installed programs: ", nullptr, true},
                    AfterInstallCase{"WroteNothing", false, false, false, nullptr, nullptr, false},
                    AfterInstallCase{"CopyFails", true, true, false, nullptr, "The uninstaller was not registered: ", false},
                    AfterInstallCase{"RecordUnreadable", false, false, true, nullptr,
                                     "The uninstaller was not registered: ", false}),
    [](const testing::TestParamInfo<AfterInstallCase>& info) { return std::string(info.param.name); });

}  // namespace
