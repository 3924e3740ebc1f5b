#pragma once
// The exit codes of Setup.exe and langpack, as distribution tools read them.

enum ExitCode {
  kExitOk = 0,         // everything was installed
  kExitFailed = 1,     // the run ended, and a copy or a save failed
  kExitUsage = 2,      // bad switches, an unreadable pack, or a folder that is no Morvane folder
  kExitCancelled = 3,  // the user left the wizard before the install ran, or cancelled the run
  // Windows Installer's codes, which deployment tools already map without being told:
  kExitTryLater = 1618,       // Morvane runs from the folder, or another install or undo of it runs
  kExitNewerInstalled = 1638,  // the folder holds a newer version of the pack
};
