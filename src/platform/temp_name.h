#pragma once
// The name a write gives the file it makes beside its target, until that file replaces the
// target. There is one such name per target, not one drawn at random: a write killed
// between the two steps leaves its file where the next write of the same target, or the
// undo of the install, finds it and takes it away. No one else makes files of such names;
// should one stand there that cannot go, the write draws a name at random instead.

#include <string>
#include <string_view>

namespace platform {

// For the file `name` (a name, not a path), in the shape of the system's own backend.
std::string TempNameFor(std::string_view name);

// What TempNameFor makes of the name on every system: 16 hex digits, the same for every
// letter case of the name, since Windows takes them for one.
std::string TempNameCode(std::string_view name);

}  // namespace platform
