// Setup.exe's form against hostile and odd packs and sets held by another process: refused
// lines and failures show in the progress text, odd names and sizes arrive or fail by name,
// a set that cannot be saved is reported in a box and keeps its bytes, the other sets are
// saved, and Close is enabled at the end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/wizard/setup_form.h"
#include "message_box_catcher.h"
#include "wizard_fixture.h"
#include "support/temp_dir.h"
#include "wizard_fixture.h"

namespace wizard {
namespace {

using app_testing::MessageBoxCatcher;
using testing::HasSubstr;
using testing_support::TempDir;

constexpr char kSetBytes[] = "[General]\r\nName=Locked\r\n";

class HostilePackForm : public testing::Test {
 protected:
  HostilePackForm() {
    pack.Write("setup.ini", "DataDir=Data\r\nFiles=..\\evil.txt\r\n=nul.txt\r\nHelp=help.chm\r\n");
    pack.Write("evil.txt", "evil");
    pack.Write("Data\\Deutsch.lang", "language");
    pack.Write("Data\\help.chm", "help");
    ide.Write("Preferences\\Default\\a.ini", kSetBytes);
    ide.Write("Preferences\\Default\\b.ini", "[General]\r\nName=Free\r\n");
  }

  // Runs the wizard through to the end with the default sets ticked, calling on_page_3
  // once the sets are listed; the progress text.
  std::string Finish(const std::function<void()>& on_page_3 = [] {}) {
    TSetupForm form({.log = logs.core("setup.log")}, pack.core(), platform::SystemPlatform());
    if (!form.Create()) return "start-up failed";
    SetWindowTextA(form.Control(ControlId::PathEdit), ide.core().c_str());
    form.NextBtnClick();
    form.NextBtnClick();
    EXPECT_EQ(form.PrefSetsList().Count(), 2);
    on_page_3();
    form.FinishBtnClick();
    EXPECT_TRUE(app_testing::WaitForRun(form));
    EXPECT_TRUE(IsWindowEnabled(form.Control(ControlId::CloseBtnX)));
    return form.ProgressText().Text();
  }

  TempDir pack;
  TempDir ide;
  TempDir logs;
  MessageBoxCatcher boxes;
  app_testing::RegisteredUninstallers uninstallers{ide.core()};
};

TEST_F(HostilePackForm, RefusedLinesShowAndNothingLeavesTheIdeFolder) {
  const std::string progress = Finish();
  EXPECT_THAT(progress, HasSubstr("Refused \"..\\evil.txt\": a \"..\" component would leave the folder"));
  EXPECT_THAT(progress, HasSubstr("Refused \"nul.txt\": \"nul.txt\" names a device, not a file"));
  EXPECT_THAT(progress, HasSubstr("Install finished with errors: 0 failed copies, 2 refused lines"));
  EXPECT_FALSE(std::filesystem::exists(ide.native().parent_path() / "evil.txt"));
  EXPECT_EQ(ide.Read("Deutsch\\help.chm"), "help");
  EXPECT_TRUE(boxes.texts().empty());
}

// Odd packs that start up: each run ends with Close enabled, and what the progress text
// says matches what arrived.
TEST_F(HostilePackForm, OddPacksEndWithWhatArrivedOrAFailureByName) {
  const std::string deep = std::string(100, 'd') + "\\" + std::string(100, 'e') + "\\" + std::string(60, 'f') + ".txt";
  const std::string umlauts = "\xC4rger \xFC\xDF.txt";  // in Windows-1252
  std::string padded_setup = "DataDir=Data\r\n";
  for (int i = 0; padded_setup.size() < 50'000'000; ++i)
    padded_setup += "Padding" + std::to_string(i) + "=a value that no one reads, only there for the size\r\n";
  padded_setup += "Files=last.txt\r\n";

  platform::Platform& disk = platform::SystemPlatform();
  const struct {
    const char* name;
    std::string setup_ini;
    std::string data_file;  // below Data, with the bytes "payload"
    bool ansi_name;         // written through the ANSI platform layer, as the copy reads it
    std::string target;     // below the IDE folder
    std::string failure;    // empty: the file must arrive; else what a failure must name
  } cases[] = {
      // Windows' ANSI file functions stop at 260 characters: the file may fail to arrive,
      // but then the failure names the folder it was bound for.
      {"past 260 characters", "DataDir=Data\r\nHelp=" + deep + "\r\n", deep, false, "Deutsch\\" + deep,
       std::string(100, 'e') + "\\"},
      {"beyond ASCII", "DataDir=Data\r\nFiles=" + umlauts + "\r\n", umlauts, true, umlauts, ""},
      {"setup.ini of 50 MB", padded_setup, "last.txt", false, "last.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pack.Write("setup.ini", c.setup_ini);
    if (c.ansi_name)
      ASSERT_TRUE(disk.WriteFileAtomic(pack.core("Data\\" + c.data_file), "payload").ok());
    else
      pack.Write("Data\\" + c.data_file, "payload");
    ide.Write("Preferences\\Default\\a.ini", kSetBytes);

    const std::string progress = Finish();
    const auto copied = disk.ReadFile(ide.core(c.target));
    if (copied.ok()) {
      EXPECT_EQ(copied.value(), "payload");
      EXPECT_THAT(progress, testing::Not(HasSubstr("Install finished with errors")));
    } else {
      ASSERT_FALSE(c.failure.empty()) << copied.message();
      EXPECT_THAT(progress, HasSubstr("Install finished with errors"));
      EXPECT_THAT(progress, HasSubstr(c.failure));
    }
    EXPECT_THAT(ide.Read("Preferences\\Default\\a.ini"), HasSubstr("Language=Deutsch.lang"));
  }
}

// The item grammar copies what follows the "=" of a language file name: no such file
// arrives, so the sets are not pointed at it.
TEST_F(HostilePackForm, ALanguageFileNameWithAnEqualsSignLeavesTheSetsAlone) {
  std::filesystem::remove(pack.native() / "Data" / "Deutsch.lang");
  pack.Write("Data\\de=Deutsch.lang", "language");
  pack.Write("setup.ini", "DataDir=Data\r\n");
  const std::string progress = Finish();
  EXPECT_THAT(progress, HasSubstr("Copy failed"));
  EXPECT_THAT(progress, HasSubstr("Deutsch.lang"));
  EXPECT_EQ(ide.Read("Preferences\\Default\\a.ini"), kSetBytes);
}

// Another program takes hold of a.ini while page 3 shows: with no sharing at all it cannot
// be read, with read sharing only it can be read but not replaced; a read-only file cannot
// be replaced either.
TEST_F(HostilePackForm, ASetThatAnotherProgramHoldsKeepsItsBytes) {
  const struct {
    const char* name;
    DWORD share;       // the other program's share mode; ~0u: no handle, a read-only file
    const char* line;  // what the progress text says of a.ini
    bool box;          // a failed save is also reported in a box
  } cases[] = {
      {"no sharing", 0, "Preference set not updated: ", false},
      {"read sharing", FILE_SHARE_READ, "Save failed: ", true},
      {"read-only", ~0u, "Save failed: ", true},
  };
  const std::string locked = ide.core("Preferences\\Default\\a.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ide.Write("Preferences\\Default\\a.ini", kSetBytes);
    ide.Write("Preferences\\Default\\b.ini", "[General]\r\nName=Free\r\n");
    HANDLE holder = INVALID_HANDLE_VALUE;
    const size_t boxes_before = boxes.texts().size();
    const std::string progress = Finish([&] {
      if (c.share == ~0u)
        SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
      else
        holder = CreateFileA(locked.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
      EXPECT_TRUE(c.share == ~0u || holder != INVALID_HANDLE_VALUE);
    });
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_THAT(progress, HasSubstr(c.line + std::string("Cannot ")));
    EXPECT_THAT(progress, HasSubstr(locked));
    EXPECT_EQ(ide.Read("Preferences\\Default\\a.ini"), kSetBytes);
    EXPECT_THAT(ide.Read("Preferences\\Default\\b.ini"), HasSubstr("Language=Deutsch.lang"));
    ASSERT_EQ(boxes.texts().size(), boxes_before + (c.box ? 1 : 0));
    if (c.box) {
      EXPECT_THAT(boxes.texts().back(), HasSubstr(locked));
    }
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(ide.native() / "Preferences" / "Default"))
      beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside.size(), 2u) << "temporary files left beside the sets: " << testing::PrintToString(beside);
  }
}

}  // namespace
}  // namespace wizard
