// A run asked to stop from outside: it stops before its next file, saves no set, and says
// what it copied.

#include <gtest/gtest.h>

#include <stop_token>
#include <string>

#include "install/run/install_run.h"
#include "platform/forwarding_platform.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using testing_support::MemoryPlatform;
using testing_support::RecordingSink;

// Passes every copy on and, after the copy numbered stop_after, asks the run to stop, as a
// user pressing Cancel while that file was being copied.
class StoppingPlatform : public platform::ForwardingPlatform {
 public:
  // Both references are kept, not copied, so the wrapped platform and the stop source must outlive
  // this object. Copies are numbered from 1, because the count rises before it is compared; a
  // stop_after of 0 would let the run go to its end.
  StoppingPlatform(platform::Platform& real, int stop_after, std::stop_source& stop)
      : ForwardingPlatform(real), stop_after_(stop_after), stop_(stop) {}
  // Counts copies asked for, failed ones included, so a test can tell afterwards whether the run
  // began another file after the stop.
  int copies = 0;

  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) override {
    ++copies;
    core::Status copied = ForwardingPlatform::CopyFile(source, target);
    // The stop is asked only once the forwarded copy has returned, so the file in hand is finished
    // and its own result still reaches the run.
    if (copies == stop_after_) stop_.request_stop();
    return copied;
  }

 private:
  int stop_after_;
  std::stop_source& stop_;
};

class InstallCancelTest : public testing::Test {
 protected:
  // The sets ticked here are the very ones whose bytes the tests compare later, so a set saved by
  // mistake can't go unseen. A constructor can't use ASSERT_TRUE, which returns from the function,
  // hence EXPECT_TRUE.
  InstallCancelTest() {
    testing_support::AddSampleInstall(fs);
    EXPECT_TRUE(LoadSetupPack(pack, testing_support::kSamplePackDir, fs).ok());
    choices.ide_folder = testing_support::kSampleIdeDir;
    choices.items = ItemSet::All();
    for (const auto& [path, bytes] : testing_support::SampleSetsBefore())
      choices.pref_sets.push_back(SetNamedByFile("", path));
  }

  MemoryPlatform fs;
  SetupPack pack;
  InstallChoices choices;
  RecordingSink sink;
};

// Stops after the first copy, in the middle and after the last one. The case of 7 matters most: no
// file is left to copy, yet the run must still notice the stop before it saves a set. The case of
// 1 also pins the singular "1 file".
TEST_F(InstallCancelTest, StopsBeforeTheNextFileAndLeavesEverySetAsItWas) {
  // The sample copies seven files: the language file, readme, help, guide, two templates and a report.
  const struct {
    int stop_after;
    const char* last_line;
  } cases[] = {
      {1, "Install cancelled: 1 file copied before the stop; no preference set was changed."},
      {4, "Install cancelled: 4 files copied before the stop; no preference set was changed."},
      {7, "Install cancelled: 7 files copied before the stop; no preference set was changed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop_after);
    // A stop source can't be taken back once asked, and copied files stay on the disk, so each
    // case has its own of both. The pack was loaded from the fixture's disk; its paths hold here
    // because the same sample is added.
    MemoryPlatform disk;
    testing_support::AddSampleInstall(disk);
    std::stop_source stop;
    StoppingPlatform stopping(disk, c.stop_after, stop);
    RecordingSink progress;
    InstallChoices asked = choices;
    asked.stop = stop.get_token();

    const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, asked, progress, stopping);

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ok());
    // One copy more than stop_after would mean that the run began a file after it was told to
    // stop.
    EXPECT_EQ(stopping.copies, c.stop_after);
    for (const auto& [path, before] : testing_support::SampleSetsBefore()) EXPECT_EQ(disk.Bytes(path), before) << path;
    ASSERT_FALSE(progress.lines.empty());
    EXPECT_EQ(progress.lines.back(), c.last_line);
    // Being cancelled makes ok() false, but it is no failure: the closing line goes to the plain
    // lines only.
    EXPECT_TRUE(progress.failures.empty());
    EXPECT_TRUE(progress.reports.empty());
  }
}

// The token is already stopped when Install begins, so even the language file, the first to be
// copied, must not arrive, and the closing line is the only one.
TEST_F(InstallCancelTest, AStopAskedBeforeTheRunCopiesNothing) {
  std::stop_source stop;
  stop.request_stop();
  choices.stop = stop.get_token();
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, sink, fs);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(fs.HasFile(testing_support::kSampleLanguageFile));
  for (const auto& [path, before] : testing_support::SampleSetsBefore()) EXPECT_EQ(fs.Bytes(path), before) << path;
  EXPECT_EQ(sink.lines, std::vector<std::string>{
                            "Install cancelled: 0 files copied before the stop; no preference set was changed."});
}

TEST_F(InstallCancelTest, AFailedCopyBeforeTheStopIsNotCountedAsCopied) {
  // The failure is set on the disk beneath the stopping platform, so the failed copy still passes
  // through CopyFile there and is numbered like the others.
  fs.FailOn(MemoryPlatform::Op::CopyFile, "C:\\IDE\\Deutsch\\help.chm");
  std::stop_source stop;
  StoppingPlatform stopping(fs, 3, stop);
  choices.stop = stop.get_token();
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, sink, stopping);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.failed_copies, 1);
  // Three copies were asked for and one failed, so the line says 3 - 1 = 2.
  EXPECT_EQ(sink.lines.back(), "Install cancelled: 2 files copied before the stop; no preference set was changed.");
}

}  // namespace
