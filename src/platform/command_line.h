#pragma once
// The arguments a program was started with, in the core's terms. On Windows the C runtime
// splits the command line after converting it to the ANSI code page with best fit, so an
// argument can reach the program as a look-alike of what was typed ("Müller" as "Muller");
// there the arguments come from the line the system holds in UTF-16 instead, split by
// common/command_line.h and converted without best fit.

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct ProgramArguments {
  // After the program's name. Where `status` failed they are fit for a look only (such as
  // for a switch asking for quiet): a character the code page lacks stands as "?".
  std::vector<std::string> values;
  // A failure naming the first argument that holds a character the ANSI code page lacks.
  Status status = Status::Ok();
};

// argc and argv as main got them: on POSIX they are the arguments, on Windows the system's
// own line is read in their place.
ProgramArguments ReadProgramArguments(int argc, char** argv);

}  // namespace platform
