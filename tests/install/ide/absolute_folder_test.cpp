/*
 * Checks that AbsoluteFolder turns different spellings of a folder into one absolute path without
 * dot parts or a trailing backslash, whether or not the folder exists. Relative spellings depend
 * on the current folder, so a guard object moves the process into a temporary folder while the
 * cases run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "install/ide/absolute_paths.h"
#include "support/temp_dir.h"

namespace {

// Relative paths are taken from the current folder, for the test's time the given one.
class CurrentFolder {
 public:
  // The old folder is saved in the initializer list, before the body changes it. The destructor
  // goes back to it, also when a failed ASSERT leaves the test early.
  explicit CurrentFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(before_); }
  // A copy would restore the folder a second time, at the end of its own life.
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path before_;
};

TEST(AbsoluteFolder, GivesEverySpellingOfAFolderOneAbsoluteFormAlsoBeforeItExists) {
  testing_support::TempDir dir;
  dir.MakeDir("IDE\\Preferences");
  dir.MakeDir("Other");
  const struct {
    std::string spelled;
    std::string expected;
  } cases[] = {
      {dir.core("IDE"), dir.core("IDE")},
      {dir.core("IDE") + "\\", dir.core("IDE")},
      {dir.core("IDE") + "\\.", dir.core("IDE")},
      {dir.core() + "\\.\\IDE", dir.core("IDE")},
      {dir.core("Other") + "\\..\\IDE", dir.core("IDE")},
      {dir.core("IDE\\Preferences\\..\\."), dir.core("IDE")},
      {"IDE", dir.core("IDE")},
      {".\\IDE", dir.core("IDE")},
      {"IDE\\.", dir.core("IDE")},
      {"Other\\..\\IDE", dir.core("IDE")},
      {"", dir.core()},
      // Not made yet: the install creates it, and the record must name it as it will be.
      {"New\\Sub\\..\\Deeper\\.", dir.core("New\\Deeper")},
      {dir.core("IDE\\New") + "\\", dir.core("IDE\\New")},
  };
  // Declared after dir, so it is destroyed first and the process has left the folder before dir
  // goes.
  CurrentFolder here(dir.native());
  for (const auto& c : cases) {
    const auto absolute = AbsoluteFolder(c.spelled, platform::SystemPlatform());
    ASSERT_TRUE(absolute.ok()) << c.spelled << ": " << absolute.message();
    EXPECT_EQ(absolute.value(), c.expected) << c.spelled;
  }
}

}  // namespace
