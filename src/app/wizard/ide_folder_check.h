#pragma once
// Page 1's look at the folder the user named before the wizard goes on with it: a Morvane
// folder holds Morvane.exe or its Preferences folder. Apart from any window.

#include <optional>
#include <string>

#include "platform/platform.h"

namespace wizard {

// None for a folder that looks like Morvane's; else the question that asks whether to
// install into it anyway, naming the folder and what it lacks.
std::optional<std::string> NotMorvaneFolderQuestion(const std::string& folder, platform::Platform& fs);

}  // namespace wizard
