#pragma once
// What is recorded, registered and guarded names its folder absolute and canonical, so that
// an undo started anywhere finds the same folder however the install's was spelled.

#include <string>

#include "install/run/install_run.h"
#include "platform/platform.h"

// The folder absolute and canonical, an empty one being the current folder.
core::Result<std::string> AbsoluteFolder(const std::string& folder, platform::Platform& fs);

// A file's folder made absolute as AbsoluteFolder does, its name kept as it is: a link standing
// at the name stays a link for the read below the folder to refuse, not the file it names.
core::Result<std::string> AbsoluteFile(const std::string& file, platform::Platform& fs);

// The wizard's choices, made from page 1's folder as typed, with that folder and the sets'
// folders absolute.
core::Status MakePathsAbsolute(InstallChoices& choices, platform::Platform& fs);
