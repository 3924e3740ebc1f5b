#pragma once
// What langpack install and langpack uninstall add to their sessions: the running Morvane
// named in the system's form, and the log written where --log says.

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

}  // namespace cli
