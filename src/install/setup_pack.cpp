/*
 * Reads setup.ini and the pack's folders into a SetupPack, and finds the IDE folder from the open
 * command registered for Morvane. LoadSetupPack has to run first, since the other pack functions
 * read the fields it fills. A failed search or registry read is thrown as FileError, while a
 * missing language file only leaves an empty path until RequireLanguageFile is called.
 */
#include "install/setup_pack.h"

#include "common/file_error.h"
#include "common/paths.h"
#include "common/text.h"

std::string SetupPack::ReadSetupValue(std::string_view key, std::string_view default_text) {
  return SetupConfig.ReadValue(key, default_text);
}

// FindLanguageFile builds its search folder from SetupDir and DataFolder, so both are set before
// it runs.
void LoadSetupPack(SetupPack& pack, std::string_view program_dir, platform::Platform& fs) {
  pack.SetupConfig.LoadFromFile(paths::Join(program_dir, "setup.ini"), fs);
  pack.SetupDir = paths::AddBackslash(program_dir);
  pack.DataFolder = paths::AddBackslash(pack.ReadSetupValue("DataDir", ""));
  pack.LanguageFilePath = FindLanguageFile(pack, fs);
}

void RequireLanguageFile(const SetupPack& pack) {
  if (pack.LanguageFilePath.empty())
    throw FileError("Language file not found! There is no *.lang file in " + pack.SetupDir +
                    paths::AddBackslash(pack.DataFolder));
}

std::string FindLanguageFile(const SetupPack& pack, platform::Platform& fs) {
  const std::string folder = pack.SetupDir + paths::AddBackslash(pack.DataFolder);
  const auto found = fs.FindFiles(folder + "*.lang", platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) throw FileError(found.message());
  // With several *.lang files the first one the search returns is taken; with none the path is
  // empty, which is no error here.
  return found.value().empty() ? std::string() : folder + found.value().front().name;
}

ProvidedItems ReadProvidedItems(SetupPack& pack) {
  // A key with an empty value counts as not provided, the same as a missing key.
  const auto provided = [&](std::string_view key) { return !pack.ReadSetupValue(key, "").empty(); };
  ProvidedItems items;
  items.help = provided("Help");
  items.manual = provided("Manual");
  items.templates = provided("Templates");
  items.reports = provided("Reports");
  items.preferences = provided("Preferences");
  return items;
}

std::string ReadOpenCommand(std::string_view prog_id, platform::Platform& fs) {
  const auto value = fs.ReadClassesRootDefault(std::string(prog_id) + "\\Shell\\Open\\Command");
  if (!value.ok()) throw FileError(value.message());
  // A missing default value reads as an empty command, not as a failure.
  std::string command = value.value().value_or("");
  if (command.size() >= 2 && command.front() == '"' && command.back() == '"') command = command.substr(1, command.size() - 2);
  return command;
}

std::string ProposedIdeFolder(platform::Platform& fs) {
  return paths::RemoveBackslash(paths::ExtractFilePath(ReadOpenCommand("Morvane", fs)));
}

std::string StripMenuChars(std::string_view caption) {
  // "&Browse..." becomes "Browse"; a single dot stays.
  return text::StringReplace(text::StringReplace(caption, "...", ""), "&", "");
}
