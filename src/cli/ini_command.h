/*
 * Makes the ini subcommand's entry visible to langpack's other sources.
 */
#pragma once
#include "cli/command.h"

namespace cli {
extern const Command kIniCommand;
}
