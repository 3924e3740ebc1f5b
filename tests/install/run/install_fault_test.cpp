// Every operation of a whole install run made to fail in turn: the run must go on or stop
// cleanly, say what failed, keep every preference set whole and report the run as failed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/run/install_run.h"
#include "install/ide/preference_set_list.h"
#include "install/pack/setup_pack.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using testing::HasSubstr;
using testing_support::MemoryPlatform;
using testing_support::RecordingSink;

struct FaultRun {
  MemoryPlatform fs;
  RecordingSink sink;
  InstallOutcome outcome;
  int operations = 0;  // made by the install run itself
};

// The sample install with every item and every set ticked; fail_at: the operation of the
// run to fail (0: none).
void InstallSample(FaultRun& run, int fail_at) {
  testing_support::AddSampleInstall(run.fs);
  SetupPack pack;
  ASSERT_TRUE(LoadSetupPack(pack, testing_support::kSamplePackDir, run.fs).ok());
  InstallChoices choices{testing_support::kSampleIdeDir, ItemSet::All(), {}};
  choices.pref_sets = ListPreferenceSets(choices.ide_folder, run.fs).value().entries;
  for (PreferenceSetEntry& entry : choices.pref_sets) entry.checked = true;
  const int before = run.fs.Operations();
  if (fail_at > 0) run.fs.FailOperation(fail_at);
  run.outcome = Install(pack, pack.LanguageFilePath, choices, run.sink, run.fs);
  run.operations = run.fs.Operations() - before;
}

TEST(InstallFault, EveryFailingOperationShowsAndLeavesTheSetsWhole) {
  FaultRun clean;
  InstallSample(clean, 0);
  ASSERT_TRUE(clean.outcome.ok());
  ASSERT_TRUE(clean.sink.failures.empty());
  testing_support::ExpectSetsWhole(clean.fs);
  // Three set loads, eleven copies, four folder searches, three saves of four steps each:
  // fewer would mean the run skipped work this test is meant to break.
  ASSERT_GE(clean.operations, 40);

  for (int n = 1; n <= clean.operations; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    FaultRun run;
    InstallSample(run, n);
    ASSERT_TRUE(run.fs.InjectedFailure());
    EXPECT_FALSE(run.outcome.ok());
    EXPECT_THAT(run.sink.failures, testing::Contains(HasSubstr(*run.fs.InjectedFailure())));
    EXPECT_THAT(run.sink.failures.back(), HasSubstr("with errors"));
    testing_support::ExpectSetsWhole(run.fs);
  }
}

TEST(InstallFault, AFaultBeyondTheLastOperationChangesNothing) {
  FaultRun clean;
  InstallSample(clean, 0);
  FaultRun late;
  InstallSample(late, clean.operations + 1);
  EXPECT_FALSE(late.fs.InjectedFailure());
  EXPECT_TRUE(late.outcome.ok());
  EXPECT_EQ(clean.sink.lines, late.sink.lines);
}

}  // namespace
