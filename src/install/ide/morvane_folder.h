#pragma once
// A look at the folder named for the install before anything goes into it: a Morvane folder
// holds Morvane.exe or its Preferences folder. The wizard asks before it goes on with any
// other; an unattended install, where no one can be asked, refuses it.

#include <string>

#include "platform/platform.h"

// Empty for a folder that looks like Morvane's; else why it does not, naming the folder and
// what it lacks.
std::string NotMorvaneFolderReason(const std::string& folder, platform::Platform& fs);
