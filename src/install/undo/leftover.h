#pragma once
// What a write killed before its new file replaced the target left beside the target: the
// file under the target's temporary name. It is of the install's own making, so undo takes
// it away with the install.

#include <string_view>

#include "platform/platform.h"

// Ok when it went or nothing stood there.
core::Status RemoveLeftover(platform::HeldFolder& folder, std::string_view name);
