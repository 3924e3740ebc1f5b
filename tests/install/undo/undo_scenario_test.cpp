// Install and undo of the sample, on the in-memory disk and on a real folder: undo must
// give back the IDE folder and every set byte for byte, keep what the user changed since
// and name it, and keep its record while anything is left.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/text.h"
#include "platform/temp_name.h"
#include "support/recording_sink.h"
#include "support/scenario_disk.h"

namespace {

using testing::HasSubstr;
using testing_support::RecordingSink;
using testing_support::ScenarioDisk;
using Tree = std::map<std::string, std::string>;

// `from` becomes `to` in the file at `path` (below the disk's root); an empty `from`
// stands for a file that was not there, which gets the bytes `to`.
struct Edit {
  const char* path;
  const char* from;
  const char* to;
};

struct Scenario {
  const char* name;
  std::vector<Edit> before_install;  // the IDE folder as the user had it
  int installs;
  std::vector<Edit> after_install;  // what the user changes between install and undo
  std::vector<Edit> kept;           // what undo must leave of it, on the IDE folder as before the install
  int left;
};

const Scenario kScenarios[] = {
    {"a plain install comes off whole", {}, 1, {}, {}, 0},
    {"files the install replaced come back",
     {{"IDE\\readme.txt", "", "the IDE's own readme"}, {"IDE\\Deutsch\\help.chm", "", "older help"}},
     1, {}, {}, 0},
    {"two installs come off with one undo", {{"IDE\\readme.txt", "", "the IDE's own readme"}}, 2, {}, {}, 0},
    {"a value changed since the install is kept",
     {},
     1,
     {{"IDE\\Preferences\\Default\\Default.ini", "DateFormat=dd.mm.yyyy", "DateFormat=yyyy-mm-dd"}},
     {{"IDE\\Preferences\\Default\\Default.ini", "DateFormat=\r\n", "DateFormat=yyyy-mm-dd\r\n"}},
     1},
    {"a file edited since the install is kept",
     {},
     1,
     {{"IDE\\Deutsch\\help.chm", "help", "my own help"}},
     {{"IDE\\Deutsch\\help.chm", "", "my own help"}},
     1},
    {"a replaced file edited since the install is kept",
     {{"IDE\\readme.txt", "", "the IDE's own readme"}},
     1,
     {{"IDE\\readme.txt", "readme", "my readme"}},
     {{"IDE\\readme.txt", "the IDE's own readme", "my readme"}},
     1},
};

Tree UpperCased(const Tree& tree) {
  Tree upper;
  for (const auto& [path, bytes] : tree) upper[text::UpperCase(path)] = bytes;
  return upper;
}

Tree IdeTree(ScenarioDisk& disk) { return UpperCased(disk.Tree("IDE")); }

void Apply(ScenarioDisk& disk, const std::vector<Edit>& edits) {
  for (const Edit& edit : edits) {
    const std::string bytes = *edit.from ? disk.Read(edit.path) : std::string();
    ASSERT_TRUE(!*edit.from || bytes.find(edit.from) != std::string::npos) << edit.path << " holds no " << edit.from;
    disk.Write(edit.path, *edit.from ? text::StringReplace(bytes, edit.from, edit.to) : std::string(edit.to));
  }
}

// The IDE folder as before the install with the edits undo keeps, and the folders that
// hold them.
Tree Expected(Tree tree, const std::vector<Edit>& kept) {
  for (const Edit& edit : kept) {
    const std::string path = text::UpperCase(std::string_view(edit.path).substr(4));  // below "IDE\"
    tree[path] = *edit.from ? text::StringReplace(tree[path], edit.from, edit.to) : std::string(edit.to);
    for (std::string folder = paths::ExtractFilePath(path); !folder.empty();
         folder = paths::ExtractFilePath(paths::RemoveBackslash(folder)))
      tree[folder] = "";
  }
  return tree;
}

// Everything of the record folder; while undo leaves anything, the record and the
// language folder that holds it stay.
Tree WithoutRecord(Tree tree) {
  std::erase_if(tree, [](const auto& entry) { return entry.first.starts_with("DEUTSCH\\UNINSTALL\\"); });
  return tree;
}

class UndoScenarioTest : public testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<ScenarioDisk> NewDisk() const {
    return GetParam() ? testing_support::MakeRealDisk() : testing_support::MakeMemoryDisk();
  }
};

TEST_P(UndoScenarioTest, UndoGivesBackWhatWasThereAndKeepsWhatTheUserChanged) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    const auto disk = NewDisk();
    testing_support::AddSample(*disk);
    Apply(*disk, scenario.before_install);
    const Tree before = IdeTree(*disk);
    RecordingSink install;
    for (int run = 0; run < scenario.installs; ++run)
      ASSERT_TRUE(testing_support::InstallSample(*disk, install).ok()) << testing::PrintToString(install.failures);
    ASSERT_NE(IdeTree(*disk), before);
    Apply(*disk, scenario.after_install);

    RecordingSink undo;
    const auto outcome = testing_support::UndoSample(*disk, undo);
    ASSERT_TRUE(outcome.ok()) << outcome.message();

    EXPECT_EQ(outcome.value().left, scenario.left);
    EXPECT_EQ(static_cast<int>(undo.failures.size()), scenario.left ? scenario.left + 1 : 0);
    for (const Edit& edit : scenario.after_install)
      EXPECT_THAT(undo.failures, testing::Contains(HasSubstr(paths::ExtractFileName(edit.path))));
    Tree expected = Expected(before, scenario.kept);
    if (scenario.left == 0) {
      EXPECT_TRUE(outcome.value().record_gone);
      EXPECT_EQ(IdeTree(*disk), expected);
    } else {
      EXPECT_FALSE(outcome.value().record_gone);
      expected["DEUTSCH\\"] = "";
      EXPECT_EQ(WithoutRecord(IdeTree(*disk)), expected);
      EXPECT_THAT(undo.failures.back(), HasSubstr("the install record stays"));
    }
  }
}

// Every step of undo can be taken again: a second undo after one that left something
// finds everything else already back and leaves the same.
TEST_P(UndoScenarioTest, ASecondUndoLeavesWhatTheFirstLeftAndNothingElse) {
  const auto disk = NewDisk();
  testing_support::AddSample(*disk);
  RecordingSink sink;
  ASSERT_TRUE(testing_support::InstallSample(*disk, sink).ok());
  Apply(*disk, {{"IDE\\Deutsch\\help.chm", "help", "my own help"}});
  ASSERT_EQ(testing_support::UndoSample(*disk, sink).value().left, 1);
  const Tree after_first = IdeTree(*disk);

  RecordingSink again;
  const auto outcome = testing_support::UndoSample(*disk, again);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.value().left, 1);
  EXPECT_EQ(again.lines.size(), 3u) << testing::PrintToString(again.lines);  // the run, the file left, the summary
  EXPECT_EQ(IdeTree(*disk), after_first);

  // Once the user puts the file back as installed, the undo finishes.
  disk->Write("IDE\\Deutsch\\help.chm", "help");
  ASSERT_TRUE(testing_support::UndoSample(*disk, again).value().ok());
  EXPECT_FALSE(IdeTree(*disk).contains("DEUTSCH\\"));
}

// A write killed after it made its new file and before that replaced the target leaves the
// file under the target's temporary name: beside an installed or a replaced file, a set, or
// a kept file. The undo takes each away with the install.
TEST_P(UndoScenarioTest, WhatStoppedWritesLeftBesideTheirTargetsGoesWithTheUndo) {
  const auto disk = NewDisk();
  testing_support::AddSample(*disk);
  disk->Write("IDE\\readme.txt", "the IDE's own readme");
  const Tree before = IdeTree(*disk);
  RecordingSink sink;
  ASSERT_TRUE(testing_support::InstallSample(*disk, sink).ok()) << testing::PrintToString(sink.failures);
  std::vector<std::string> kept;
  for (const auto& [path, bytes] : disk->Tree("IDE\\Deutsch\\Uninstall\\Backup"))
    if (!path.ends_with("\\")) kept.push_back(path);
  ASSERT_EQ(kept.size(), 1u) << "the IDE's readme is kept";
  const std::string beside[] = {
      "IDE\\" + platform::TempNameFor("readme.txt"),
      "IDE\\Deutsch\\" + platform::TempNameFor("help.chm"),
      "IDE\\Preferences\\Default\\" + platform::TempNameFor("Default.ini"),
      "IDE\\Preferences\\Default\\" + platform::TempNameFor("Classic.ini"),
      "IDE\\Deutsch\\Uninstall\\Backup\\" + platform::TempNameFor(kept.front()),
  };
  for (const std::string& path : beside) disk->Write(path, "what a stopped write left");

  const auto outcome = testing_support::UndoSample(*disk, sink);
  ASSERT_TRUE(outcome.ok()) << outcome.message();
  EXPECT_TRUE(outcome.value().ok()) << testing::PrintToString(sink.failures);
  EXPECT_EQ(IdeTree(*disk), before);
}

TEST_P(UndoScenarioTest, WithoutARecordUndoChangesNothingAndSaysSo) {
  const auto disk = NewDisk();
  testing_support::AddSample(*disk);
  const Tree before = IdeTree(*disk);
  RecordingSink sink;
  const auto outcome = testing_support::UndoSample(*disk, sink);
  ASSERT_FALSE(outcome.ok());
  EXPECT_THAT(outcome.message(), HasSubstr("There is no install record at"));
  EXPECT_THAT(outcome.message(), HasSubstr("Record.ini"));
  EXPECT_EQ(IdeTree(*disk), before);
}

INSTANTIATE_TEST_SUITE_P(Disks, UndoScenarioTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OnDisk" : "InMemory"; });

}  // namespace
