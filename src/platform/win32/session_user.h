#pragma once
// The user of the interactive session. An administrator's name and password typed into
// the elevation prompt make the process that administrator's, yet the sets to update are
// those of the user at the desk.

#include <string>

namespace platform::win32 {

struct SessionUser {
  enum class Told {
    Nothing,          // no session, or a service: the process's own user is the next best
    Name,             // in `name`, in the ANSI code page
    NameOutsidePage,  // a name the ANSI code page cannot hold, which names no one's sets
  };
  Told told = Told::Nothing;
  std::string name;
};

SessionUser ReadSessionUser();

}  // namespace platform::win32
