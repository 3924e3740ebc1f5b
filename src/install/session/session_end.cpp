/*
 * Maps a session's end to what scripts and readers see of it: an exit code and a log word, with
 * EndOf first turning an engine outcome into such an end. The words are literals, so the views
 * stay valid for the whole program.
 */
#include "install/session/session_end.h"

#include "install/session/exit_code.h"

int ExitCodeOf(SessionEnd end) {
  switch (end) {
    case SessionEnd::Done: return kExitOk;
    case SessionEnd::Failed: return kExitFailed;
    case SessionEnd::Cancelled:
    case SessionEnd::Declined: return kExitCancelled;
    case SessionEnd::Busy: return kExitTryLater;
    case SessionEnd::NewerInstalled: return kExitNewerInstalled;
    // Shares the return after the switch, as would a value outside the enum.
    case SessionEnd::Refused: break;
  }
  return kExitUsage;
}

std::string_view WordOf(SessionOperation operation, SessionEnd end) {
  const bool install = operation == SessionOperation::Install;
  switch (end) {
    case SessionEnd::Done: return install ? "installed" : "undone";
    case SessionEnd::Failed: return "finished with errors";
    case SessionEnd::Cancelled: return "cancelled";
    // The wizard's pages come before any install; the uninstaller's question before the undo.
    case SessionEnd::Declined: return install ? "not installed: the user left before the install" : "cancelled";
    case SessionEnd::Busy: return install ? "not installed: try again later" : "not undone: try again later";
    case SessionEnd::NewerInstalled: return "not installed: a newer version is installed";
    case SessionEnd::Refused: break;
  }
  return install ? "not installed" : "not undone";
}

// An outcome that is ok counts as done even if cancelled is set too.
SessionEnd EndOf(const InstallOutcome& outcome) {
  if (outcome.ok()) return SessionEnd::Done;
  return outcome.cancelled ? SessionEnd::Cancelled : SessionEnd::Failed;
}
