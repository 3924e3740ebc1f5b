#include "cli/language_commands.h"

#include "platform/platform.h"

namespace cli {

void LoadLanguageArgument(TLanguageFile& file, const std::string& native_path) {
  const platform::Status status = file.TryLoadFromFile(platform::ToCorePath(native_path));
  if (!status.ok()) throw UsageError(status.message());
}

}  // namespace cli
