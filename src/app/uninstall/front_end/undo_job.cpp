#include "app/uninstall/front_end/undo_job.h"

#include <exception>
#include <string>

#include "install/session/exit_code.h"

namespace uninstall {

void RunUndoJob(const UndoJob& job, wizard::RunMailbox& mailbox) {
  // The core fails by its results; what may still come is running out of memory, which must
  // end the undo, not the program, and leave the window a way out.
  try {
    const int exit_code = job.undo();
    // An undo has no install outcome: its exit code says how it ended.
    mailbox.Ended({}, exit_code, job.log_written());
  } catch (const std::exception& error) {
    mailbox.Ended({}, kExitFailed, core::Status::Fail(std::string("the undo ended early: ") + error.what()));
  }
}

}  // namespace uninstall
