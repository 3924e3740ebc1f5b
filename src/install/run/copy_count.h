#pragma once
// What a progress bar over an install needs before the run: how many files it will copy.
// The run then tells of each copy as it goes (InstallEvents::FileCopied).

#include <string>

#include "install/run/install_run.h"
#include "install/pack/setup_pack.h"
#include "platform/platform.h"

// The copies the run would make with these choices, found by walking the pack: nothing is
// copied, read beyond the walk, or saved.
int CountCopies(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
                platform::Platform& fs);

