#pragma once
#include <string_view>

#include "cli/command.h"
#include "platform/platform.h"

namespace cli {

extern const Command kCheckCommand;

// The command on a given platform; program_dir stands for langpack's own folder, the
// pack's folder when --pack is not given.
int RunCheck(const Arguments& args, Streams& io, platform::Platform& fs, std::string_view program_dir);

}  // namespace cli
