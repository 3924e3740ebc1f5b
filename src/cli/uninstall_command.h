#pragma once
#include "cli/command.h"
#include "platform/platform.h"

namespace cli {

extern const Command kUninstallCommand;

// The command on a given platform.
int RunUninstall(const Arguments& args, Streams& io, platform::Platform& fs);

}  // namespace cli
