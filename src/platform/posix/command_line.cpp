// The arguments as the shell gave them: no conversion stands between them and the program.
#include "platform/command_line.h"

namespace platform {

ProgramArguments ReadProgramArguments(int argc, char** argv) {
  return {std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)};
}

}  // namespace platform
