#pragma once
// Where Morvane is installed, as the system's registration of its documents tells: the
// folder the wizard proposes and unattended installs take when none is named.

#include <string>
#include <string_view>

#include "platform/platform.h"

// The IDE's open command from HKEY_CLASSES_ROOT\<prog_id>\Shell\Open\Command, with one
// enclosing pair of quotes removed; empty when missing. Fails for a value that is not text
// ("Invalid data type for ''").
core::Result<std::string> ReadOpenCommand(std::string_view prog_id, platform::Platform& fs);
// The IDE folder proposed from the open command of "Morvane"; empty when none is registered.
core::Result<std::string> ProposedIdeFolder(platform::Platform& fs);
