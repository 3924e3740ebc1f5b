#pragma once
// What page 4 says of the install run under its bar, apart from any window.

#include <string>

#include "install/run/install_run.h"

namespace wizard {

// Before the total is known.
std::string CountingStatus();
// While the run copies: "12 of 300 files".
std::string CopyingStatus(int copies, int total);
// Once Cancel was pressed, until the run reaches the end of its file.
std::string StoppingStatus();

// The run's end in a sentence: what was installed, what was left, or that errors need the
// user's eye.
std::string EndStatus(const InstallOutcome& outcome);

}  // namespace wizard
