// Taking back removals at the next start in the machine's real list of them, under Wine:
// the value is shared with every other program, so each byte not dropped must stay. The
// value as it was before the test is put back after it.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace {

using namespace std::string_view_literals;

constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPending[] = L"PendingFileRenameOperations";

struct Value {
  DWORD type = 0;
  std::wstring data;
};

std::optional<Value> ReadPending() {
  DWORD type = 0, size = 0;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_ANY, &type, nullptr, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  std::wstring data(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_ANY, &type, data.data(), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  data.resize(size / sizeof(wchar_t));
  return Value{type, data};
}

LONG WritePending(const Value& value) {
  return ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size() * sizeof(wchar_t)));
}

class PendingRemovalsTest : public testing::Test {
 protected:
  PendingRemovalsTest() : before(ReadPending()) {}
  ~PendingRemovalsTest() override {
    if (before)
      WritePending(*before);
    else
      ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending);
  }
  // Only an administrator's process may change the list; Wine's user is one.
  void SetUp() override {
    if (WritePending({REG_MULTI_SZ, std::wstring(L"\0"sv)}) != ERROR_SUCCESS)
      GTEST_SKIP() << "the list of removals at the next start is not writable here";
  }

  const std::optional<Value> before;
};

TEST_F(PendingRemovalsTest, DropsOnlyTheRemovalsOfTheNamedPathsAndKeepsEveryOtherByte) {
  // A rename, another program's removal, a rename away from one of our paths, then our
  // removals spelled in another letter case; after the list's end, bytes no pair owns.
  const std::wstring_view rename = L"\\??\\C:\\Other\\new.dll\0!\\??\\C:\\Other\\old.dll\0"sv;
  const std::wstring_view other_removal = L"\\??\\C:\\Other\\Uninstall.exe\0\0"sv;
  const std::wstring_view rename_of_ours = L"\\??\\C:\\IDE\\Deutsch\\Uninstall\\Uninstall.exe\0\\??\\C:\\x\0"sv;
  const std::wstring_view our_program = L"\\??\\c:\\ide\\DEUTSCH\\Uninstall\\Uninstall.exe\0\0"sv;
  const std::wstring_view our_folders = L"\\??\\C:\\IDE\\Deutsch\\Uninstall\0\0\\??\\C:\\IDE\\Deutsch\0\0"sv;
  const std::wstring_view end = L"\0tail\0"sv;
  std::wstring value;
  for (std::wstring_view part : {rename, our_program, other_removal, rename_of_ours, our_folders, end})
    value.append(part);
  ASSERT_EQ(WritePending({REG_MULTI_SZ, value}), ERROR_SUCCESS);

  const core::Status kept = platform::TheSystem().KeepAtRestart(
      {"C:\\IDE\\Deutsch\\Uninstall\\Uninstall.exe", "C:\\IDE\\Deutsch\\Uninstall", "C:\\IDE\\Deutsch"});
  ASSERT_TRUE(kept.ok()) << kept.message();

  std::wstring expected;
  for (std::wstring_view part : {rename, other_removal, rename_of_ours, end}) expected.append(part);
  const std::optional<Value> after = ReadPending();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->type, static_cast<DWORD>(REG_MULTI_SZ));
  EXPECT_TRUE(after->data == expected);
}

TEST_F(PendingRemovalsTest, TheValueGoesWhenOnlyTheNamedRemovalsWerePending) {
  ASSERT_EQ(WritePending({REG_MULTI_SZ, std::wstring(L"\\??\\C:\\IDE\\Deutsch\0\0\0"sv)}), ERROR_SUCCESS);
  ASSERT_TRUE(platform::TheSystem().KeepAtRestart({"C:\\IDE\\Deutsch"}).ok());
  EXPECT_FALSE(ReadPending());
}

TEST_F(PendingRemovalsTest, NothingPendingForThePathsLeavesTheValueAlone) {
  const std::wstring value(L"\\??\\C:\\IDE\\Deutsch2\0\0\0"sv);
  ASSERT_EQ(WritePending({REG_MULTI_SZ, value}), ERROR_SUCCESS);
  ASSERT_TRUE(platform::TheSystem().KeepAtRestart({"C:\\IDE\\Deutsch"}).ok());
  const std::optional<Value> after = ReadPending();
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->data == value);
}

}  // namespace
