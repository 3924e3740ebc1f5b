// Setup.exe as the uninstaller, under Wine: registering the running program for the record
// of an install, and undoing that install as Setup.exe /UNINSTALL does.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/uninstall/after_install.h"
#include "app/uninstall/uninstaller.h"
#include "common/version.h"
#include "install/exit_code.h"
#include "install/install_log.h"
#include "support/recording_sink.h"
#include "support/scenario_disk.h"

namespace {

using testing::HasSubstr;
using testing_support::RecordingSink;

constexpr char kUninstallKeys[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kPendingRemovals[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

platform::Platform& fs() { return platform::SystemPlatform(); }

// A value of a key, as text (REG_SZ, REG_MULTI_SZ joined by NULs) or number (REG_DWORD).
struct RegistryValue {
  DWORD type = 0;
  std::string bytes;
  std::string Text() const { return bytes.substr(0, bytes.find('\0')); }
  DWORD Number() const { return bytes.size() == sizeof(DWORD) ? *reinterpret_cast<const DWORD*>(bytes.data()) : 0; }
};

std::optional<RegistryValue> ReadValue(HKEY hive, const std::string& key, const char* name) {
  DWORD type = 0, size = 0;
  if (::RegGetValueA(hive, key.c_str(), name, RRF_RT_ANY, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  std::string bytes(size, '\0');
  if (::RegGetValueA(hive, key.c_str(), name, RRF_RT_ANY, &type, bytes.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  bytes.resize(size);
  return RegistryValue{type, bytes};
}

// Where the entry was written: the machine's list where the test may write it, else the user's.
std::optional<HKEY> HiveOf(const std::string& key) {
  for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
    if (ReadValue(hive, kUninstallKeys + key, "DisplayName")) return hive;
  return std::nullopt;
}

std::string RunningProgram() {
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
    key = uninstall::UninstallKey(place);
    pending_before = ReadValue(HKEY_LOCAL_MACHINE, kPendingRemovals, "PendingFileRenameOperations");
  }
  ~UninstallerTest() override {
    (void)uninstall::UnregisterUninstaller(key);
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
  platform::Status Register() { return uninstall::RegisterUninstaller(disk->Path("IDE"), "Deutsch.lang", fs()); }
  bool Exists(std::string_view relative) { return disk->Tree("").contains(std::string(relative)); }

  std::string Uninstaller() const { return disk->Path("IDE\\Deutsch\\Uninstall\\Uninstall.exe"); }

  std::unique_ptr<testing_support::ScenarioDisk> disk;
  RecordPlace place;
  std::string key;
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

  ASSERT_TRUE(uninstall::UnregisterUninstaller(key).ok());
  EXPECT_FALSE(HiveOf(key));
}

TEST_F(UninstallerTest, RegisteringAgainNamesTheEntryInTheRecordOnce) {
  Install();
  Install();
  for (int time = 0; time < 2; ++time) ASSERT_TRUE(Register().ok());
  const std::string record = disk->Read("IDE\\Deutsch\\Uninstall\\Record.ini");
  EXPECT_EQ(record.find("[Uninstaller "), record.rfind("[Uninstaller "));
  EXPECT_THAT(record, HasSubstr("Key=" + key + "\r\n"));
}

TEST_F(UninstallerTest, WithoutARecordNothingIsRegistered) {
  const platform::Status registered = Register();
  EXPECT_FALSE(registered.ok());
  EXPECT_THAT(registered.message(), HasSubstr("There is no install record at"));
  EXPECT_FALSE(HiveOf(key));
  EXPECT_FALSE(Exists("IDE\\Deutsch\\"));
}

TEST_F(UninstallerTest, TheUninstallerUndoesTheRecordUnregistersAndLeavesItselfToTheNextStart) {
  auto before = disk->Tree("IDE");
  Install();
  ASSERT_TRUE(Register().ok());

  RecordingSink sink;
  EXPECT_EQ(uninstall::RunUninstaller(disk->Path("IDE\\Deutsch\\Uninstall\\"), sink, fs()), kExitOk)
      << testing::PrintToString(sink.failures);

  // All is as before but the uninstaller, which cannot remove itself while it runs.
  before["Deutsch\\"] = before["Deutsch\\Uninstall\\"] = "";
  before["Deutsch\\Uninstall\\Uninstall.exe"] = fs().ReadFile(RunningProgram()).value();
  EXPECT_EQ(disk->Tree("IDE"), before);
  EXPECT_FALSE(HiveOf(key));
  // The running program, its folder and the language folder go when the system next starts.
  const auto pending = ReadValue(HKEY_LOCAL_MACHINE, kPendingRemovals, "PendingFileRenameOperations");
  ASSERT_TRUE(pending);
  for (const std::string& path : {Uninstaller(), disk->Path("IDE\\Deutsch\\Uninstall"), disk->Path("IDE\\Deutsch")})
    EXPECT_THAT(pending->bytes, HasSubstr(path + std::string(1, '\0'))) << path;
}

TEST_F(UninstallerTest, OutsideARecordFolderTheUninstallerStopsWithAUsageExit) {
  RecordingSink sink;
  EXPECT_EQ(uninstall::RunUninstaller(disk->Path("IDE\\"), sink, fs()), kExitUsage);
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_THAT(sink.reports[0], HasSubstr("is no record folder"));
}

// What Setup.exe's install runs do once the install has ended.
struct AfterInstallCase {
  const char* name;
  bool installed;
  bool uninstaller_blocked;  // a folder stands where the copy goes
  const char* note;          // in the log; none: the log says nothing of an uninstaller
  bool registered;
};

class RegisterAfterInstallTest : public UninstallerTest, public testing::WithParamInterface<AfterInstallCase> {};

TEST_P(RegisterAfterInstallTest, RegistersWhatTheRunRecordedAndTellsOnlyTheLog) {
  const AfterInstallCase& run = GetParam();
  if (run.installed) Install();
  if (run.uninstaller_blocked) disk->Write("IDE\\Deutsch\\Uninstall\\Uninstall.exe\\in the way", "");
  RecordingSink shown;
  InstallLog log(shown, "Setup.exe");
  uninstall::RegisterAfterInstall(disk->Path("IDE"), "C:\\Pack\\Data\\Deutsch.lang", log, fs());

  EXPECT_TRUE(shown.lines.empty() && shown.reports.empty()) << testing::PrintToString(shown.lines);
  if (run.note)
    EXPECT_THAT(log.Text(), HasSubstr(std::string(run.note)));
  else
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("ninstaller")));
  EXPECT_EQ(HiveOf(key).has_value(), run.registered);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RegisterAfterInstallTest,
    testing::Values(
        AfterInstallCase{"Recorded", true, false, "Uninstaller registered in the list of installed programs: ", true},
        AfterInstallCase{"WroteNothing", false, false, nullptr, false},
        AfterInstallCase{"CopyFails", true, true, "The uninstaller was not registered: ", false}),
    [](const testing::TestParamInfo<AfterInstallCase>& info) { return std::string(info.param.name); });

}  // namespace
