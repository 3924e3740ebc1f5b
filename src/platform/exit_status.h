#pragma once
// The status a process ends with for one of langpack's exit codes.

namespace platform {

// Windows keeps the whole code. A POSIX status keeps 8 bits, where Windows Installer's
// 1618 ("another install runs, try again later") would arrive as 82: there the codes above
// 255 become the sysexits.h codes of the same meaning, 1618 EX_TEMPFAIL (75) and 1638
// (a newer version is installed) EX_DATAERR (65).
int ProcessExitStatus(int exit_code);

}  // namespace platform
