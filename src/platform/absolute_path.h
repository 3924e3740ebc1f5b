#pragma once
// The system backend's Platform::AbsolutePath, one implementation per backend.

#include <string>

#include "platform/platform.h"

namespace platform {

// On Windows what GetFullPathName makes of the path; on POSIX the real path of its longest
// existing part, followed by the rest with "." and ".." parts resolved by their names.
Result<std::string> SystemAbsolutePath(const std::string& core_path);

}  // namespace platform
