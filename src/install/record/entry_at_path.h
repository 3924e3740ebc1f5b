#pragma once
// Whether something stands at a path, for the record and for undo, which must tell a
// folder the run creates from one that was there. The platform has no call of its own for
// it; a search of the folder above answers.

#include <optional>

#include "platform/platform.h"

// The entry at the path (path.rest names it after its last "\"), its name compared with
// letter case ignored; absent when there is none.
core::Result<std::optional<platform::DirEntry>> FindEntry(platform::Platform& fs, const platform::PathBelow& path);

// A real folder (not a link) stands at the path; a failed search counts as one, so that
// undo leaves alone what it cannot see.
bool FolderStands(platform::Platform& fs, const platform::PathBelow& path);
