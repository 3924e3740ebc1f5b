#pragma once
// Puts a file in place whole: a crash, a kill or a full disk leaves the target's old
// content or its new one, never a mix, and a new file never shows under its name before
// all of it is written.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform::posix {

// Fills a new, empty file from its start; false with errno set. It may be called a second
// time on another new file, and must then write the same bytes again.
using FillFile = std::function<bool(int fd)>;

// A save is flushed to disk before it replaces the target: a preference set is the user's
// own data. A copy is not: a pack is copied again by running the install again. A save
// below a chosen folder refuses a link at the target (LinkRefused) where the others replace it.
enum class Placement { Copy, Save, SaveRefusingLink };

// The permission bits of a new file that replaces nothing.
inline constexpr mode_t kNewFileMode = 0644;

// Places the file `name` in the opened folder `folder`, working relative to that
// descriptor only, so no link swapped in above it can move the write elsewhere.
// `core_path` names the target in messages. A read-only target is refused and kept, as on
// Windows (root would pass a permission check); a replaced file keeps the old one's
// permission bits and, where the process may set them, its owner and group; a new one
// gets `new_mode`. A target that is a link is replaced or refused, never written through.
Status PlaceFile(int folder, const std::string& name, const std::string& core_path, const FillFile& fill,
                 Placement placement, mode_t new_mode = kNewFileMode);

// PlaceFile of the complete file open at `fd` (looked at in `st`), made by linking that very
// file under the target's name rather than writing a copy: replacing a file, it takes the
// old one's bits and owner as PlaceFile's new file does; new, it gets `new_mode`. The
// caller's name for it stays, and may be removed. Nothing for a file that is not the
// process's own or has another name too, and where the system cannot link it there
// (another file system, no right to link an open file): the caller copies then.
std::optional<Status> PlaceByLink(int fd, const struct stat& st, int folder, const std::string& name,
                                  const std::string& core_path, mode_t new_mode);

}  // namespace platform::posix
