#include "cli/language_commands.h"

#include "platform/platform.h"

namespace cli {

void LoadLanguageArgument(TLanguageFile& file, const std::string& native_path) {
  RequireOk(file.TryLoadFromFile(platform::ToCorePath(native_path)));
}

}  // namespace cli
