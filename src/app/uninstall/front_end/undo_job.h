#pragma once
// The undo of Setup.exe /UNINSTALL on a thread of its own, as the wizard's install runs, so
// that its window answers, repaints and moves while files are put back. Everything the undo
// tells the window goes through the mailbox.

#include <functional>

#include "app/wizard/run_mailbox.h"
#include "common/status.h"

namespace uninstall {

struct UndoJob {
  // The undo itself, its lines going to a log that passes them on to the mailbox; returns
  // the exit code.
  std::function<int()> undo;
  // How that log's file fared, once the undo has ended.
  std::function<core::Status()> log_written;
};

// Runs the undo; the mailbox hears of the end, and of a log not written, in any case.
void RunUndoJob(const UndoJob& job, wizard::RunMailbox& mailbox);

}  // namespace uninstall
