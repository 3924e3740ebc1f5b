/*
 * Derives the proposed IDE folder from a registered open command: "C:\Ide\app.exe" in quotes
 * becomes C:\Ide.
 */
#include "install/ide/registered_folder.h"

#include "common/paths.h"

core::Result<std::string> ReadOpenCommand(std::string_view prog_id, platform::Platform& fs) {
  const auto value = fs.ReadClassesRootDefault(std::string(prog_id) + "\\Shell\\Open\\Command");
  if (!value.ok()) return value.status();
  std::string command = value.value().value_or("");
  // The length test comes first: front() needs a character, and a lone quote would pass as both
  // ends.
  if (command.size() >= 2 && command.front() == '"' && command.back() == '"') command = command.substr(1, command.size() - 2);
  return command;
}

core::Result<std::string> ProposedIdeFolder(platform::Platform& fs) {
  const auto command = ReadOpenCommand("Morvane", fs);
  if (!command.ok()) return command;
  return paths::RemoveBackslash(paths::ExtractFilePath(command.value()));
}
