/*
 * Converts the native path to a core path, then raises a failed load.
 */
#include "cli/language_commands.h"


namespace cli {

void LoadLanguageArgument(TLanguageFile& file, const std::string& native_path, Streams& io) {
  RequireOk(file.TryLoadFromFile(io.paths.Core(native_path)));
}

}  // namespace cli
