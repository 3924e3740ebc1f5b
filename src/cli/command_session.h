#pragma once
// What langpack install and langpack uninstall add to their sessions: the running Morvane
// named in the system's form, the log written where --log says, and the end as exit code.

#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "install/session/logged_session.h"
#include "platform/platform.h"

namespace cli {

// RunningIde, with the image it finds known to the output, which shows it as the system
// names it.
RunningIdeLookup KnownRunningIde(Streams& io);

// Writes the log to the file --log names, if any; a log that cannot be written is told on
// the error stream, and the exit code stays the session's.
void SaveLog(const InstallLog& log, const std::optional<std::string>& path, std::string_view command, Streams& io,
             platform::Platform& fs);

// The ended session's exit code. A refused session's reason is a usage error (UsageError);
// a busy one's goes to the error stream, since the log may be nowhere.
int EndedSession(const SessionResult& ended, std::string_view command, Streams& io);

}  // namespace cli
