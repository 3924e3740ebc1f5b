#pragma once
// --codepage N and --encoding E, which every command takes anywhere after its name.

#include "cli/command.h"

namespace cli {

// Help text for the options, for langpack --help.
extern const char kTextOptionsHelp[];

// The arguments without the text options, which go into `options`. A code page that is no
// pack page, or an encoding other than UTF-8, is a usage error.
Arguments TakeTextOptions(const Arguments& args, TextOptions& options);

}  // namespace cli
