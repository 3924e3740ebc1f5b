#pragma once
// The install run on a thread of its own, so that the form answers, repaints and takes
// Cancel while files are copied. The job has the pack, the log and the platform to itself
// until it ends; everything it tells the form goes through the mailbox.

#include <stop_token>
#include <string>

#include "app/wizard/run_mailbox.h"
#include "install/session/install_log.h"
#include "install/run/install_run.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"

namespace wizard {

struct InstallJob {
  SetupPack& pack;
  InstallChoices choices;
  InstallLog& log;  // passes the run's lines on to the mailbox
  RunMailbox& mailbox;
  platform::Platform& fs;
  std::string log_path;
};

// Counts the files the run will copy, runs the install, ends the log with the outcome and
// saves it, telling the mailbox of each step; the mailbox hears of the end in any case.
// stop: the user's Cancel; the run ends at the next file boundary.
void RunInstallJob(std::stop_token stop, InstallJob job);

}  // namespace wizard
