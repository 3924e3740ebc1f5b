#pragma once
// What the backends share to walk a path below a chosen folder part by part.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The non-empty parts of a "\\"-separated path, in order.
std::vector<std::string> PathParts(std::string_view rest);

}  // namespace platform
