// An install stopped at each of its operations in turn, by a failure of that one operation
// or by a kill there (nothing after it reaches the disk), then undone: whatever the run got
// to do, the IDE folder and every set must be as before it. An install run again after the
// stop appends to the same record, and one undo takes back both runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "install/record/record_format.h"
#include "install/run/install_run.h"
#include "install/record/record_place.h"
#include "install/ide/preference_set_list.h"
#include "install/pack/setup_pack.h"
#include "install/undo/undo_run.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using testing::HasSubstr;
using testing_support::MemoryPlatform;
using testing_support::RecordingSink;

// The sample install with every item and every set, on the disk as it stands; `stop`
// arms the disk once the pack is read, so that it counts the run's operations alone.
InstallOutcome InstallSample(MemoryPlatform& fs, const std::function<void()>& stop = [] {}) {
  SetupPack pack;
  EXPECT_TRUE(LoadSetupPack(pack, testing_support::kSamplePackDir, fs).ok());
  InstallChoices choices{testing_support::kSampleIdeDir, ItemSet::All(), {}};
  choices.pref_sets = ListPreferenceSets(choices.ide_folder, fs).value().entries;
  for (PreferenceSetEntry& entry : choices.pref_sets) entry.checked = true;
  RecordingSink sink;
  stop();
  return Install(pack, pack.LanguageFilePath, choices, sink, fs);
}

using AddInstall = void (*)(MemoryPlatform& fs);

int OperationsOfAnInstall(AddInstall add_install) {
  MemoryPlatform fs;
  add_install(fs);
  int before = 0;
  EXPECT_TRUE(InstallSample(fs, [&] { before = fs.Operations(); }).ok());
  return fs.Operations() - before;
}

// The sample with a pack preference file of so many keys that the record of the changes
// to the sets is written in several parts.
void AddSampleWithManyPreferences(MemoryPlatform& fs) {
  testing_support::AddSampleInstall(fs);
  std::string prefs = "[Preferences]\r\n";
  for (int i = 0; i < 350; ++i) prefs += "Translated" + std::to_string(i) + "=Wert " + std::to_string(i) + "\r\n";
  fs.AddFile("C:\\Pack\\Data\\prefs.ini", prefs);
}

// The sample with a key that two pack preference files give, the first empty: the run
// writes it into each set twice, in memory, the second time over its own first write.
void AddSampleWritingAKeyTwice(MemoryPlatform& fs) {
  testing_support::AddSampleInstall(fs);
  for (const auto& [file, line] : {std::pair("C:\\Pack\\Data\\prefs.ini", "Tip=\r\n"),
                                   std::pair("C:\\Pack\\Data\\more.ini", "Tip=Hinweis\r\n")})
    fs.AddFile(file, fs.Bytes(file) + line);
}

struct StopKind {
  const char* name;
  void (*arm)(MemoryPlatform& fs, int n);
};

const StopKind kStops[] = {
    {"a failure", [](MemoryPlatform& fs, int n) { fs.FailOperation(n); }},
    {"a kill", [](MemoryPlatform& fs, int n) { fs.FailFrom(n); }},
};

// Undoes the sample's record: nothing to undo is fine only where the run wrote nothing.
void Undo(MemoryPlatform& fs) {
  RecordingSink sink;
  const auto outcome = Undo({{testing_support::kSampleIdeDir, "Deutsch"}}, sink, fs);
  if (!outcome.ok()) {
    EXPECT_THAT(outcome.message(), HasSubstr("There is no install record"));
    return;
  }
  EXPECT_TRUE(outcome.value().ok()) << testing::PrintToString(sink.failures);
}

void ExpectUndoneWholeWhereverStopped(AddInstall add_install, int operations, std::initializer_list<bool> reruns) {
  for (const StopKind& stop : kStops) {
    for (const bool rerun : reruns) {
      for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE(std::string(stop.name) + " at operation " + std::to_string(n) + (rerun ? ", then a rerun" : ""));
        MemoryPlatform fs;
        add_install(fs);
        const auto before = fs.Tree("C:\\");
        InstallSample(fs, [&] { stop.arm(fs, n); });
        ASSERT_TRUE(fs.InjectedFailure());
        fs.Revive();
        if (rerun) {
          ASSERT_TRUE(InstallSample(fs).ok());
        }
        Undo(fs);
        EXPECT_EQ(fs.Tree("C:\\"), before);
        EXPECT_EQ(fs.TempFilesLeft(), 0u);
      }
    }
  }
}

TEST(UndoFault, AnInstallStoppedAtAnyOperationIsUndoneWhole) {
  const int operations = OperationsOfAnInstall(testing_support::AddSampleInstall);
  // Copies, folders, backups of nothing, appends, three set saves: fewer would mean the
  // run skipped work this test is meant to stop.
  ASSERT_GE(operations, 60);
  ExpectUndoneWholeWhereverStopped(testing_support::AddSampleInstall, operations, {false, true});
}

TEST(UndoFault, ChangesRecordedInManyPartsAreUndoneWholeWhereverTheRunStops) {
  const int operations = OperationsOfAnInstall(AddSampleWithManyPreferences);
  // Each part of the changes' record is one more append than the sample's own run makes.
  ASSERT_GE(operations - OperationsOfAnInstall(testing_support::AddSampleInstall), 1);
  ExpectUndoneWholeWhereverStopped(AddSampleWithManyPreferences, operations, {false});
}

// A kill between the saves of two sets leaves a set the run never saved, which still holds
// every key as the run found it, not as the run's last write in memory found it.
TEST(UndoFault, AKeyWrittenTwiceInMemoryIsUndoneWholeWhereverTheRunStops) {
  const int operations = OperationsOfAnInstall(AddSampleWritingAKeyTwice);
  ExpectUndoneWholeWhereverStopped(AddSampleWritingAKeyTwice, operations, {false, true});
}

// A run over the files of an earlier one keeps no copies of them: undo takes them back
// through the earlier run's entries, wherever the later run stopped. The later run brings a
// changed pack file, so that it writes other bytes over one of them.
TEST(UndoFault, ARunOverAnEarlierOneKeepsNoCopiesAndIsUndoneWholeWhereverItStops) {
  const auto second_edition = [](MemoryPlatform& fs) {
    fs.AddFile("C:\\Pack\\Data\\Templates\\memo.txt", "memo, second edition");
  };
  int operations = 0;
  {
    MemoryPlatform fs;
    testing_support::AddSampleInstall(fs);
    ASSERT_TRUE(InstallSample(fs).ok());
    second_edition(fs);
    int before = 0;
    ASSERT_TRUE(InstallSample(fs, [&] { before = fs.Operations(); }).ok());
    operations = fs.Operations() - before;
    EXPECT_FALSE(fs.HasFolder("C:\\IDE\\Deutsch\\Uninstall\\Backup"));
    EXPECT_EQ(fs.Bytes("C:\\IDE\\Deutsch\\Templates\\memo.txt"), "memo, second edition");
  }
  for (const StopKind& stop : kStops) {
    for (int n = 1; n <= operations; ++n) {
      SCOPED_TRACE(std::string(stop.name) + " at operation " + std::to_string(n) + " of the second run");
      MemoryPlatform fs;
      testing_support::AddSampleInstall(fs);
      const auto before = fs.Tree("C:\\IDE");
      ASSERT_TRUE(InstallSample(fs).ok());
      second_edition(fs);
      InstallSample(fs, [&] { stop.arm(fs, n); });
      ASSERT_TRUE(fs.InjectedFailure());
      fs.Revive();
      Undo(fs);
      EXPECT_EQ(fs.Tree("C:\\IDE"), before);
    }
  }
}

// A kill in the middle of an append leaves the record cut off at any byte of the entries it
// was appending, whose steps were never taken: undo reads up to the last whole entry, and a
// run appends after it.
TEST(UndoFault, ARecordCutOffInAnAppendIsReadUpToItsLastWholeEntry) {
  const std::string record = RecordPlaceFor(testing_support::kSampleIdeDir, "Deutsch.lang").value().Record().Full();
  const std::string never_taken = EntryText({1000, RecordedFile{"Deutsch\\Never.sql", 5, 0x1234, ""}});
  for (size_t cut = 1; cut < never_taken.size(); ++cut) {
    for (const bool rerun : {false, true}) {
      SCOPED_TRACE(testing::PrintToString(never_taken.substr(0, cut)) + (rerun ? ", then a rerun" : ""));
      MemoryPlatform fs;
      testing_support::AddSampleInstall(fs);
      const auto before = fs.Tree("C:\\");
      ASSERT_TRUE(InstallSample(fs).ok());
      fs.AddFile(record, fs.Bytes(record) + never_taken.substr(0, cut));
      if (rerun) {
        ASSERT_TRUE(InstallSample(fs).ok());
      }
      RecordingSink sink;
      const auto outcome = Undo({{testing_support::kSampleIdeDir, "Deutsch"}}, sink, fs);
      ASSERT_TRUE(outcome.ok()) << outcome.message();
      EXPECT_TRUE(outcome.value().ok()) << testing::PrintToString(sink.failures);
      EXPECT_EQ(fs.Tree("C:\\"), before);
    }
  }
}

// An undo stopped at any of its own operations is finished by running it again.
TEST(UndoFault, AnUndoStoppedAtAnyOperationIsFinishedByTheNext) {
  MemoryPlatform clean;
  testing_support::AddSampleInstall(clean);
  clean.AddFile("C:\\IDE\\readme.txt", "the IDE's own readme");
  const auto before = clean.Tree("C:\\");
  ASSERT_TRUE(InstallSample(clean).ok());
  const int start = clean.Operations();
  Undo(clean);
  const int operations = clean.Operations() - start;
  ASSERT_EQ(clean.Tree("C:\\"), before);

  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    MemoryPlatform fs;
    testing_support::AddSampleInstall(fs);
    fs.AddFile("C:\\IDE\\readme.txt", "the IDE's own readme");
    ASSERT_TRUE(InstallSample(fs).ok());
    fs.FailFrom(n);
    RecordingSink sink;
    (void)Undo({{testing_support::kSampleIdeDir, "Deutsch"}}, sink, fs);
    fs.Revive();
    Undo(fs);
    EXPECT_EQ(fs.Tree("C:\\"), before);
  }
}

}  // namespace
