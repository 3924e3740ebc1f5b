// The process status of each exit code: the whole code where the system keeps it, the
// sysexits.h code of the same meaning where a status has 8 bits.

#include "platform/exit_status.h"

#include <gtest/gtest.h>

#include "install/session/exit_code.h"
#include "platform/platform.h"

namespace {

TEST(ExitStatus, CodesAbove255BecomeTheirSysexitsCodesOnPosixAndStayOnWindows) {
  const bool posix = platform::ToNativePath("\\") == "/";
  const struct {
    int code;
    int posix_status;
  } cases[] = {
      {kExitOk, 0}, {kExitFailed, 1}, {kExitUsage, 2}, {kExitCancelled, 3},
      {kExitTryLater, 75},        // EX_TEMPFAIL
      {kExitNewerInstalled, 65},  // EX_DATAERR
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ProcessExitStatus(c.code), posix ? c.posix_status : c.code) << c.code;
}

}  // namespace
