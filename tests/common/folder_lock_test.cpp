// The system's folder locks, natively and under Wine: one lock per folder however spelled,
// a bounded wait, the lock passed on once its holder lets go, and nothing left on disk.
// The second holder always takes its turn on a thread of its own, since a Windows mutex
// is its owner thread's to take again.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/system.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;
using testing_support::TempDir;

// Whether another thread gets the folder's lock within `wait`; a failure to lock fails
// the test.
bool LockedElsewhere(const std::string& folder, milliseconds wait) {
  return std::async(std::launch::async, [&] {
           auto lock = platform::TheSystem().LockFolder(folder, wait);
           EXPECT_TRUE(lock.ok()) << lock.message();
           return lock.ok() && lock.value() != nullptr;
         })
      .get();
}

std::unique_ptr<platform::FolderLock> Lock(const std::string& folder) {
  auto lock = platform::TheSystem().LockFolder(folder, milliseconds::zero());
  EXPECT_TRUE(lock.ok()) << lock.message();
  return lock.ok() ? std::move(lock).value() : nullptr;
}

std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.native()))
    names.push_back(entry.path().lexically_relative(dir.native()).generic_string());
  return names;
}

TEST(FolderLock, OneFolderUnderTwoSpellingsHasOneLockWhichPassesOnOnceFreed) {
  TempDir dir;
  dir.MakeDir("IDE\\Sub");
  const std::vector<std::string> before = Listing(dir);
  // The same folder through a folder below it and back, with a trailing separator.
  const std::string spellings[] = {dir.core("IDE"), dir.core("IDE\\Sub\\..\\")};
  std::unique_ptr<platform::FolderLock> first = Lock(spellings[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(LockedElsewhere(spellings[1], milliseconds(200)));
  // Another folder, even the one right below, is not held.
  EXPECT_TRUE(LockedElsewhere(dir.core("IDE\\Sub"), milliseconds::zero()));
  first.reset();
  EXPECT_TRUE(LockedElsewhere(spellings[1], milliseconds::zero()));
  EXPECT_EQ(Listing(dir), before);
}

TEST(FolderLock, AHolderFreedWithinTheWaitHandsTheLockOn) {
  TempDir dir;
  dir.MakeDir("IDE");
  std::unique_ptr<platform::FolderLock> first = Lock(dir.core("IDE"));
  ASSERT_NE(first, nullptr);
  auto second = std::async(std::launch::async, [&] { return LockedElsewhere(dir.core("IDE"), milliseconds(20'000)); });
  // The waiter has most likely started waiting by now; either way it must get the lock.
  std::this_thread::sleep_for(milliseconds(200));
  first.reset();
  EXPECT_TRUE(second.get());
}

TEST(FolderLock, AFolderNotYetThereIsLockedWithoutBeingMade) {
  TempDir dir;
  const std::string missing = dir.core("IDE\\Not yet");
  std::unique_ptr<platform::FolderLock> first = Lock(missing);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(LockedElsewhere(missing, milliseconds(100)));
  first.reset();
  EXPECT_TRUE(LockedElsewhere(missing, milliseconds::zero()));
  EXPECT_TRUE(Listing(dir).empty());
}

}  // namespace
