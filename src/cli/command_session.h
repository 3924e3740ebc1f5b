#pragma once
// What langpack install and langpack uninstall add to their sessions: the running Morvane
// named in the system's form, the log written where --log says as the session goes, and the end as
// exit code.

#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "install/session/logged_session.h"

namespace cli {

// RunningIde, with the image it finds known to the output, which shows it as the system
// names it.
RunningIdeLookup KnownRunningIde(Streams& io);

// The log goes to the file --log names, if any, from the session's start: the run's own,
// started empty.
void StartLog(InstallLog& log, const std::optional<std::string>& path, Streams& io);
// At the session's end: a log that could not be written is told on the error stream, and
// the exit code stays the session's.
void EndLog(const InstallLog& log, const std::optional<std::string>& path, std::string_view command, Streams& io);

// The ended session's exit code. A refused session's reason is a usage error (UsageError);
// a busy one's goes to the error stream, since the log may be nowhere.
int EndedSession(const SessionResult& ended, std::string_view command, Streams& io);

}  // namespace cli
