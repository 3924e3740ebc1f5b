#include "app/wizard/install_job.h"

#include <exception>
#include <string>
#include <utility>

#include "install/run/copy_count.h"
#include "install/run/install_events.h"
#include "install/session/exit_code.h"

namespace wizard {

void RunInstallJob(std::stop_token stop, InstallJob job) {
  // The core fails by its results; what may still come is running out of memory, which must
  // end the run, not the program, and leave the form a way out.
  try {
    job.choices.stop = std::move(stop);
    job.mailbox.Counted(CountCopies(job.pack, job.pack.LanguageFilePath, job.choices, job.fs));
    CopyTicks ticks([&job](const std::string&) { job.mailbox.Copied(); });
    const InstallSessionResult ended = job.session.Run(job.pack, job.choices, job.fs, ticks);
    // Another install or undo of the folder kept it past the wait: page 4 says so, marked.
    if (ended.end == SessionEnd::Busy) job.mailbox.LogFailure("Not installed: " + ended.reason);
    job.mailbox.Ended(ended.outcome, ended.exit_code, job.session.Log().Written());
  } catch (const std::exception& error) {
    job.mailbox.Ended({.stopped = true}, kExitFailed,
                      core::Status::Fail(std::string("the run ended early: ") + error.what()));
  }
}

}  // namespace wizard
