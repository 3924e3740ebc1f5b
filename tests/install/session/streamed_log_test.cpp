// The log on its way to its file: each line there the moment it comes, the lines from
// before the file was known first; the default log keeps the runs before under a header
// each and drops the oldest whole once it has grown; a file that is not a plain one with
// one name is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "install/session/default_log.h"
#include "install/session/install_log.h"
#include "support/memory_log_files.h"
#include "support/recording_sink.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::string kLog = "C:\\Temp\\Sample - Deutsch.log";

// The start time a log's own text names, as its header in the default log shows it.
std::string StartedOf(const std::string& text) {
  const size_t at = text.find("Started: ");
  return text.substr(at + 9, text.find('\r', at) - at - 9);
}

class StreamedLogTest : public testing::Test {
 protected:
  testing_support::RecordingSink shown;
  testing_support::MemoryLogFiles files;
};

TEST_F(StreamedLogTest, EachLineIsInTheFileAsItComesTheEarlierOnesFirst) {
  InstallLog log(shown, "Setup.exe");
  log.Note("read before the title was known");
  EXPECT_FALSE(files.Has(kLog));
  ASSERT_TRUE(log.WriteTo({kLog, true}, files).ok());
  EXPECT_EQ(files.Of(kLog), log.Text());
  EXPECT_THAT(files.Of(kLog), HasSubstr("\r\nread before the title was known\r\n"));
  log.AddToLog("C:\\IDE\\Deutsch.lang");
  EXPECT_THAT(files.Of(kLog), testing::EndsWith("\r\nC:\\IDE\\Deutsch.lang\r\n"));
  log.LogFailure("Copy failed: C:\\IDE\\Deutsch.chm");
  EXPECT_THAT(files.Of(kLog), testing::EndsWith("\r\nFAILED: Copy failed: C:\\IDE\\Deutsch.chm\r\n"));
  log.Outcome("finished with errors", 1);
  EXPECT_EQ(files.Of(kLog), log.Text());
  EXPECT_TRUE(log.Written().ok());
}

TEST_F(StreamedLogTest, ARefusedSessionToldItsPlaceAtTheEndWritesAllOfIt) {
  InstallLog log(shown, "Setup.exe");
  log.Note("Not installed: /QUIETER is not a switch of Setup.exe");
  log.Outcome("refused", 2);
  ASSERT_TRUE(log.WriteTo({kLog, false}, files).ok());
  EXPECT_EQ(files.Of(kLog), RunHeader(StartedOf(log.Text())) + "\r\n" + log.Text());
}

TEST_F(StreamedLogTest, ANamedLogIsTheRunsOwnAndTheDefaultLogKeepsEveryRunUnderItsHeader) {
  files.Put("C:\\named.log", "a run of last week\r\n");
  InstallLog named(shown, "Setup.exe");
  ASSERT_TRUE(named.WriteTo({"C:\\named.log", true}, files).ok());
  EXPECT_EQ(files.Of("C:\\named.log"), named.Text());

  InstallLog first(shown, "Setup.exe");
  ASSERT_TRUE(first.WriteTo({kLog, false}, files).ok());
  first.LogFailure("Copy failed: C:\\IDE\\Deutsch.chm");
  first.Outcome("finished with errors", 1);
  InstallLog second(shown, "Setup.exe");
  ASSERT_TRUE(second.WriteTo({kLog, false}, files).ok());
  second.Outcome("installed", 0);
  EXPECT_EQ(files.Of(kLog), RunHeader(StartedOf(first.Text())) + "\r\n" + first.Text() + "\r\n" +
                                RunHeader(StartedOf(second.Text())) + "\r\n" + second.Text());
}

TEST_F(StreamedLogTest, TheFirstPlaceStays) {
  InstallLog log(shown, "Setup.exe");
  ASSERT_TRUE(log.WriteTo({kLog, true}, files).ok());
  EXPECT_TRUE(log.WriteTo({"C:\\other.log", true}, files).ok());
  log.Note("later");
  EXPECT_FALSE(files.Has("C:\\other.log"));
  EXPECT_EQ(files.Of(kLog), log.Text());
}

TEST_F(StreamedLogTest, ALinkAtThePlaceIsLeftAloneAndTheRunGoesOn) {
  files.PlantLink(kLog);
  InstallLog log(shown, "Setup.exe");
  const core::Status refused = log.WriteTo({kLog, false}, files);
  EXPECT_TRUE(refused.link_refused()) << refused.message();
  EXPECT_FALSE(files.Has(kLog));
  log.AddToLog("C:\\IDE\\Deutsch.lang");
  EXPECT_EQ(shown.lines, std::vector<std::string>{"C:\\IDE\\Deutsch.lang"});
  EXPECT_FALSE(log.Written().ok());
  EXPECT_FALSE(files.Has(kLog));
}

TEST_F(StreamedLogTest, AfterAFailedWriteNoLineFollowsSoTheFileHoldsNoGap) {
  InstallLog log(shown, "Setup.exe");
  ASSERT_TRUE(log.WriteTo({kLog, true}, files).ok());
  log.Note("one");
  files.FailAppendsFrom(3);  // the lines so far, then "one"; the next one fails
  log.Note("two");
  log.Note("three");
  EXPECT_THAT(log.Written().message(), HasSubstr("disk is full"));
  EXPECT_THAT(files.Of(kLog), testing::EndsWith("\r\none\r\n"));
  EXPECT_THAT(log.Text(), HasSubstr("\r\nthree\r\n"));
}

TEST_F(StreamedLogTest, ANeverPlacedLogSaysItWasNotWritten) {
  InstallLog log(shown, "langpack");
  EXPECT_FALSE(log.Written().ok());
}

// A run of `size` bytes, its header line and last line break included.
std::string LoggedRun(const std::string& started, size_t size) {
  std::string run = RunHeader(started) + "\r\n";
  run += std::string(size - run.size() - 2, 'x') + "\r\n";
  return run;
}

TEST(NewestRuns, KeepTheNewestWholeRunsThatFitAndCutOnlyAtAHeader) {
  // Text from before the default log had headers comes first.
  const std::string old = "Setup.exe 1.0, language pack install\r\nPack folder: C:\\===== P =====\r\n";
  const std::string a = LoggedRun("A", 40), b = LoggedRun("B", 50), c = LoggedRun("C", 60);
  const std::string text = old + a + "\r\n" + b + "\r\n" + c;
  struct Case {
    size_t room;
    std::string kept;
  } cases[] = {
      {text.size(), a + "\r\n" + b + "\r\n" + c},  // what came before any header goes all the same
      {c.size() + b.size() + 2 + a.size() + 1, b + "\r\n" + c},
      {c.size() + b.size() + 2, b + "\r\n" + c},
      {c.size() + b.size() + 1, c},
      {c.size(), c},
      {c.size() - 1, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(NewestRuns(text, k.room), k.kept) << k.room;
  EXPECT_EQ(NewestRuns("no header at all\r\n", 1000), "");
}

TEST_F(StreamedLogTest, ADefaultLogGrownPastItsLimitKeepsTheNewestRunsInHalfOfItThenAppends) {
  std::string runs;
  for (char name = 'A'; name <= 'K'; ++name)
    (runs += runs.empty() ? "" : "\r\n") += LoggedRun(std::string(1, name), 100 * 1024);
  ASSERT_GT(runs.size(), kDefaultLogLimit);
  files.Put(kLog, runs);
  InstallLog log(shown, "Setup.exe");
  ASSERT_TRUE(log.WriteTo({kLog, false}, files).ok());
  log.Outcome("installed", 0);
  EXPECT_EQ(files.replaces(), 1);
  const std::string& now = files.Of(kLog);
  // Five runs of 100 KiB fit in half of the limit, and the sixth would not.
  EXPECT_THAT(now, StartsWith(RunHeader("G") + "\r\n"));
  EXPECT_EQ(now,
            runs.substr(runs.find(RunHeader("G"))) + "\r\n" + RunHeader(StartedOf(log.Text())) + "\r\n" + log.Text());
}

TEST_F(StreamedLogTest, ADefaultLogAtItsLimitIsOnlyAddedTo) {
  std::string runs = LoggedRun("A", kDefaultLogLimit / 2) + "\r\n" + RunHeader("B") + "\r\n";
  runs += std::string(kDefaultLogLimit - runs.size(), 'x');  // a run killed in the middle of a line
  files.Put(kLog, runs);
  InstallLog log(shown, "Setup.exe");
  ASSERT_TRUE(log.WriteTo({kLog, false}, files).ok());
  EXPECT_EQ(files.replaces(), 0);
  EXPECT_EQ(files.Of(kLog), runs + "\r\n\r\n" + RunHeader(StartedOf(log.Text())) + "\r\n" + log.Text());
}

}  // namespace
