#include "install/session/unattended_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/memory_platform.h"
#include "support/memory_system.h"

namespace {

using testing::HasSubstr;

TEST(PrepareInstall, TakesTheRegisteredFolderAndTheDefaultsUnlessTold) {
  testing_support::MemoryPlatform fs;
  fs.AddFile("C:\\Pack\\setup.ini", "DataDir=Data\r\nHelp=h.chm\r\nReports=R\r\n");
  fs.AddFile("C:\\Pack\\Data\\Deutsch.lang", "");
  fs.AddFile("C:\\IDE\\Preferences\\Default\\A.ini", "");
  // The registered value is a quoted command, not a folder: the IDE folder C:\IDE comes from
  // dropping the quotes and the program name.
  fs.SetRegistryDefault("Morvane\\Shell\\Open\\Command", "\"C:\\IDE\\Morvane.exe\"");

  const auto prepared = PrepareInstall({"C:\\Pack", std::nullopt, std::nullopt, std::nullopt, "/DIR"}, fs);
  ASSERT_TRUE(prepared.ok()) << prepared.message();
  EXPECT_EQ(prepared.value().choices.ide_folder, "C:\\IDE");
  EXPECT_TRUE(prepared.value().choices.items.contains(Item::Help));
  EXPECT_TRUE(prepared.value().choices.items.contains(Item::Reports));
  // The default items are those setup.ini names, here Help and Reports, so Manual stays out.
  EXPECT_FALSE(prepared.value().choices.items.contains(Item::Manual));
  ASSERT_EQ(prepared.value().choices.pref_sets.size(), 1u);
  EXPECT_TRUE(prepared.value().choices.pref_sets[0].checked);

  // With the registration gone and no folder in the request, nothing can supply one. The message
  // repeats the switch name passed last in the request.
  fs.SetRegistryDefault("Morvane\\Shell\\Open\\Command", std::nullopt);
  EXPECT_THAT(PrepareInstall({"C:\\Pack", std::nullopt, "none", "none", "/DIR"}, fs).message(),
              HasSubstr("no Morvane folder is registered; name one with /DIR"));
  EXPECT_THAT(PrepareInstall({"C:\\Nowhere", "C:\\IDE", {}, {}, "/DIR"}, fs).message(), HasSubstr("setup.ini"));
}

// The IDE is the folder's Morvane.exe, with or without the folder's closing "\"; another
// program of the folder, or Morvane of another folder, is none.
TEST(RunningIde, IsTheFoldersMorvaneExeAlone) {
  testing_support::MemorySystem system;
  system.AddRunningProgram("C:\\Other\\Morvane.exe", "C:\\Other\\Morvane.exe");
  system.AddRunningProgram("C:\\IDE\\Tool.exe", "C:\\IDE\\Tool.exe");
  EXPECT_EQ(RunningIde("C:\\IDE", system), std::nullopt);

  // The two paths differ, so the test can tell that RunningIde returns the second as it stands and
  // does not build a path from the folder.
  system.AddRunningProgram("C:\\IDE\\Morvane.exe", "C:\\PROGRA~1\\IDE\\MORVANE.EXE");
  for (const char* folder : {"C:\\IDE", "C:\\IDE\\"})
    EXPECT_EQ(RunningIde(folder, system), "C:\\PROGRA~1\\IDE\\MORVANE.EXE") << folder;
}

}  // namespace
