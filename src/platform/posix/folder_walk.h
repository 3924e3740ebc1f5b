#pragma once
// Opens the folders below a chosen folder one part at a time, each relative to the
// descriptor of the one above and never through a link, so that what was checked is
// what the write then uses: a link swapped in after the check is not followed either.

#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix_io.h"

namespace platform::posix {

enum class Walk { Open, Create };

// The folder `folder.root` + `folder.rest`, opened. The root is opened as it stands (the
// user named it); each part of rest must be a real folder: a link fails with LinkRefused
// naming it, with `link_reason`. With Walk::Create missing parts are made. `what` begins
// the message of any other failure, which names `failure_path`.
Result<FileDescriptor> OpenFolderBelow(const PathBelow& folder, Walk walk, const char* link_reason, const char* what,
                                       const std::string& failure_path);

// The folder in `held`, opened now as OpenFolderBelow opens it unless it was before. A
// failure is not kept, so that each call names its own file; the path for its message is
// asked for only then.
Result<int> OpenOnce(FileDescriptor& held, const PathBelow& folder, const char* link_reason, const char* what,
                     const std::function<std::string()>& failure_path);

}  // namespace platform::posix
