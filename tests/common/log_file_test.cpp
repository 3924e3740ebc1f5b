// The system's log files: an addition is on disk before the file closes, and what stands
// at a log's path but a plain file with one name (a link, a second hard link, a folder) is
// neither written through nor changed. The Wine script wine_links adds the links a Windows
// program cannot make under Wine.
#include "platform/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <system_error>

#include "support/temp_dir.h"

namespace {

using Start = platform::LogFiles::Start;
using testing_support::TempDir;

platform::LogFiles& logs() { return platform::SystemLogFiles(); }

std::filesystem::path Native(const TempDir& dir, std::string_view relative) {
  return platform::ToNativePath(dir.core(relative));
}

TEST(LogFile, AnAdditionIsOnDiskAtOnceAndFreshEmptiesWhatAppendKeeps) {
  TempDir dir;
  const std::string path = dir.core("Setup.log");
  {
    auto opened = logs().Open(path, Start::Append);
    ASSERT_TRUE(opened.ok()) << opened.message();
    const auto& file = opened.value();
    ASSERT_TRUE(file->Append("one\r\n").ok());
    EXPECT_EQ(dir.Read("Setup.log"), "one\r\n");
    ASSERT_TRUE(file->Append("two\r\n").ok());
    EXPECT_EQ(dir.Read("Setup.log"), "one\r\ntwo\r\n");
    EXPECT_EQ(file->Contents().value(), "one\r\ntwo\r\n");
  }
  {
    auto again = logs().Open(path, Start::Append);
    ASSERT_TRUE(again.ok()) << again.message();
    ASSERT_TRUE(again.value()->Append("three\r\n").ok());
    EXPECT_EQ(dir.Read("Setup.log"), "one\r\ntwo\r\nthree\r\n");
  }
  auto fresh = logs().Open(path, Start::Fresh);
  ASSERT_TRUE(fresh.ok()) << fresh.message();
  EXPECT_EQ(dir.Read("Setup.log"), "");
  ASSERT_TRUE(fresh.value()->Append("own\r\n").ok());
  EXPECT_EQ(dir.Read("Setup.log"), "own\r\n");
}

TEST(LogFile, WhatIsNotAPlainFileWithOneNameIsLeftAsItIs) {
  struct Case {
    const char* name;
    const char* log;  // below the test folder; "target.txt" holds "kept"
    std::function<bool(const TempDir&)> plant;  // false: the system makes none for a test
    bool link_refused;  // else a failure of any kind
  } cases[] = {
      {"a second hard link", "second.log",
       [](const TempDir& d) {
         std::error_code error;
         std::filesystem::create_hard_link(Native(d, "target.txt"), Native(d, "second.log"), error);
         return !error;
       },
       true},
      {"the first name of a file with two", "target.txt",
       [](const TempDir& d) {
         std::error_code error;
         std::filesystem::create_hard_link(Native(d, "target.txt"), Native(d, "second.log"), error);
         return !error;
       },
       true},
      {"a symbolic link", "link.log",
       [](const TempDir& d) {
         std::error_code error;
         std::filesystem::create_symlink(Native(d, "target.txt"), Native(d, "link.log"), error);
         return !error;
       },
       true},
      {"a link naming nothing", "dangling.log",
       [](const TempDir& d) {
         std::error_code error;
         std::filesystem::create_symlink(Native(d, "missing.txt"), Native(d, "dangling.log"), error);
         return !error;
       },
       true},
      {"a folder", "folder.log",
       [](const TempDir& d) {
         d.MakeDir("folder.log");
         return true;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("target.txt", "kept");
    if (!c.plant(dir)) {
      std::cout << "skipped (" << c.name << "): the system makes none here\n";
      continue;
    }
    for (const Start start : {Start::Append, Start::Fresh}) {
      auto opened = logs().Open(dir.core(c.log), start);
      ASSERT_FALSE(opened.ok());
      if (c.link_refused) {
        EXPECT_TRUE(opened.status().link_refused()) << opened.message();
      }
      EXPECT_NE(opened.message().find(dir.core(c.log)), std::string::npos) << opened.message();
    }
    EXPECT_EQ(dir.Read("target.txt"), "kept");
    EXPECT_FALSE(dir.Exists("missing.txt"));
  }
}

}  // namespace
