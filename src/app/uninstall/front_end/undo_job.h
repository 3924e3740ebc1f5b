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
  // Saves that log, once the undo has ended.
  std::function<core::Status()> save_log;
};

// Runs the undo and saves its log; the mailbox hears of the end in any case.
void RunUndoJob(const UndoJob& job, wizard::RunMailbox& mailbox);

}  // namespace uninstall
