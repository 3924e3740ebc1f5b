#pragma once
// The subcommands for pack authors' language files, and what they share.

#include <string>

#include "cli/command.h"
#include "formats/language_file.h"

namespace cli {

extern const Command kScrambleCommand;
extern const Command kUnscrambleCommand;
extern const Command kShowCommand;
extern const Command kLookupCommand;
extern const Command kPoCommand;

// Loads a language file named by a command-line path, the way Setup.exe loads it; a file
// that cannot be read is a UsageError naming the file and the reason.
void LoadLanguageArgument(TLanguageFile& file, const std::string& native_path, Streams& io);

}  // namespace cli
