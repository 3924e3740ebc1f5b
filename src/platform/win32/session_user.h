#pragma once
// The user at the desk. An administrator's name and password typed into the elevation
// prompt make the process that administrator's, and a deployment tool runs it as SYSTEM in
// session 0, which no one sits at; yet the sets to update are those of the user at the desk.

#include "platform/platform.h"

namespace platform::win32 {

// The user of the process's own session; where that session has none (a service, session
// 0), the user at the console; where the system tells of no session, the process's own.
DeskUser ReadDeskUser();

}  // namespace platform::win32
