#pragma once
// How an install or an undo ended, as every front end tells it: the exit code distribution
// tools read, and the word of the log's Outcome line. One table, so that Setup.exe and
// langpack say the same of the same end.

#include <string>
#include <string_view>

#include "install/run/install_run.h"

enum class SessionOperation { Install, Undo };

enum class SessionEnd {
  Done,       // everything installed, or everything put back
  Failed,     // the run ended, and something failed or was left
  Cancelled,  // the user cancelled the running install
  Declined,   // the user left, or said No, before the run
  Refused,    // bad usage, or input that cannot be used: nothing ran
  Busy,       // Morvane runs from the folder, or another run holds it: nothing ran, try again later
  NewerInstalled,  // the folder holds a newer version of the pack: nothing ran
};

// The exit code (exit_code.h) and the log's word of an end.
int ExitCodeOf(SessionEnd end);
std::string_view WordOf(SessionOperation operation, SessionEnd end);

// An install run's end by its outcome.
SessionEnd EndOf(const InstallOutcome& outcome);

// What a session hands its front end: the end, its exit code and word, and for a session
// refused or declined the reason, for the front end to show its way.
struct SessionResult {
  SessionEnd end = SessionEnd::Refused;
  int exit_code = 0;
  std::string_view word;
  std::string reason = {};
};
