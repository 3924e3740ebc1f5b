// langpack install with every operation of its run made to fail in turn: it must never
// exit 0, must name what failed on the error stream, and must keep every preference set whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/install_command.h"
#include "cli/shown_text.h"
#include "support/memory_platform.h"
#include "support/sample_install.h"

namespace {

using testing::HasSubstr;
using testing_support::MemoryPlatform;

struct Outcome {
  int exit_code = -1;
  std::string err;
  int operations = 0;
};

// fail_at: the operation of the command to fail (0: none).
Outcome InstallSample(MemoryPlatform& fs, int fail_at) {
  testing_support::AddSampleInstall(fs);
  std::istringstream in;
  std::ostringstream out, err;
  cli::Streams io{in, out, err};
  const int before = fs.Operations();
  if (fail_at > 0) fs.FailOperation(fail_at);
  Outcome outcome;
  try {
    outcome.exit_code = cli::RunInstall(
        {"--pack", testing_support::kSamplePackDir, "--ide-dir", testing_support::kSampleIdeDir, "--sets", "all"}, io,
        fs, "unused");
  } catch (const cli::UsageError& e) {
    outcome.exit_code = kExitUsage;  // langpack prints it to the error stream so
    err << cli::ShownText::Err(io).Line(e.what(), cli::TextSource::System) << '\n';
  }
  outcome.err = err.str();
  outcome.operations = fs.Operations() - before;
  return outcome;
}

TEST(InstallCommandFault, EveryFailingOperationEndsInAFailureExit) {
  MemoryPlatform clean_fs;
  const Outcome clean = InstallSample(clean_fs, 0);
  ASSERT_EQ(kExitOk, clean.exit_code) << clean.err;
  ASSERT_GE(clean.operations, 40);

  int usage_exits = 0, failed_exits = 0;
  for (int n = 1; n <= clean.operations; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    MemoryPlatform fs;
    const Outcome outcome = InstallSample(fs, n);
    ASSERT_TRUE(fs.InjectedFailure());
    // Its paths show in the system's form.
    EXPECT_THAT(outcome.err, HasSubstr(platform::ToNativePath(*fs.InjectedFailure())));
    testing_support::ExpectSetsWhole(fs);
    if (outcome.exit_code == kExitUsage) {
      // A pack or IDE folder that cannot be read stops the command before it writes.
      ++usage_exits;
      EXPECT_TRUE(fs.WriteAttempts().empty());
    } else {
      ++failed_exits;
      EXPECT_EQ(kExitFailed, outcome.exit_code);
    }
  }
  // Both phases were hit: reading the pack and the sets, and the run itself.
  EXPECT_GT(usage_exits, 0);
  EXPECT_GT(failed_exits, 0);
}

}  // namespace
