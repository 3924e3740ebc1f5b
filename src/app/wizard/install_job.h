#pragma once
// The install run on a thread of its own, so that the form answers, repaints and takes
// Cancel while files are copied. The job has the pack, the log and the platform to itself
// until it ends; everything it tells the form goes through the mailbox.

#include <stop_token>

#include "app/wizard/run_mailbox.h"
#include "install/session/install_session.h"
#include "install/run/install_run.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"

namespace wizard {

struct InstallJob {
  SetupPack& pack;
  InstallChoices choices;
  InstallSession& session;  // its log passes the run's lines on to the mailbox
  platform::Platform& fs;
  RunMailbox& mailbox;
};

// Counts the files the run will copy and runs the session (the install and the step after
// it, the log ended with the outcome), telling the mailbox of each step; the mailbox hears
// of the end, and of a log not written, in any case.
// stop: the user's Cancel; the run ends at the next file boundary.
void RunInstallJob(std::stop_token stop, InstallJob job);

}  // namespace wizard
