#pragma once
// The user of the interactive session. An administrator's name and password typed into
// the elevation prompt make the process that administrator's, yet the sets to update are
// those of the user at the desk.

#include <optional>
#include <string>

namespace platform::win32 {

// The session's user name, absent when the system cannot tell (no session, or a
// service); then the process's own user name is the next best.
std::optional<std::string> SessionUserName();

}  // namespace platform::win32
