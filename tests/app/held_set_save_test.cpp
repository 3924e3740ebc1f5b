// A preference set that the IDE, or any other program, holds open without letting it be
// deleted cannot be replaced: Setup.exe's save of it fails, naming it, and leaves it whole.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

size_t EntryCount(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(HeldSetSave, ASetHeldWithoutDeleteSharingIsKeptAndSavedOnceLetGo) {
  TempDir dir;
  dir.Write("Default\\Default.ini", "[General]\r\nName=old\r\n");
  const platform::PathBelow set{dir.core(), "Default\\Default.ini"};
  const std::filesystem::path native = dir.native() / "Default" / "Default.ini";
  HANDLE held = ::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const core::Status refused = platform::SystemPlatform().SaveFileBelow(set, "[General]\r\nName=new\r\n");
  ::CloseHandle(held);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("Default.ini"), std::string::npos) << refused.message();
  EXPECT_EQ(dir.Read("Default\\Default.ini"), "[General]\r\nName=old\r\n");
  EXPECT_EQ(EntryCount(native.parent_path()), 1u);

  ASSERT_TRUE(platform::SystemPlatform().SaveFileBelow(set, "[General]\r\nName=new\r\n").ok());
  EXPECT_EQ(dir.Read("Default\\Default.ini"), "[General]\r\nName=new\r\n");
  EXPECT_EQ(EntryCount(native.parent_path()), 1u);
}

}  // namespace
