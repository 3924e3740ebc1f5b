#pragma once
// The exit codes of Setup.exe and langpack, as distribution tools read them.

enum ExitCode {
  kExitOk = 0,         // everything was installed
  kExitFailed = 1,     // the run ended, and a copy or a save failed
  kExitUsage = 2,      // bad switches, an unreadable pack, or a running Morvane
  kExitCancelled = 3,  // the user left the wizard before the install ran, or cancelled the run
};
