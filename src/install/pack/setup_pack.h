#pragma once
// What start-up learns about the pack beside the program: its setup.ini, its data folder and
// its language file. Shared by Setup.exe and langpack, so both read a pack the same way.

#include <optional>
#include <string>
#include <string_view>

#include "formats/ini_string_list.h"
#include "install/pack/items.h"
#include "install/pack/pack_version.h"
#include "platform/platform.h"

struct SetupPack {
  TINIStringList SetupConfig;    // the lines of setup.ini
  std::string SetupDir;          // the program's folder with a trailing "\"
  std::string DataFolder;        // DataDir with a trailing "\", relative to SetupDir, or empty
  std::string LanguageFilePath;  // the language file found at start-up, or empty

  // The pack's data folder: SetupDir + DataFolder.
  std::string DataPath() const { return SetupDir + DataFolder; }
  // The first key line of the whole file with exactly this key (sections play no part).
  std::string ReadSetupValue(std::string_view key, std::string_view default_text);
};

// Loads setup.ini from the folder, sets SetupDir and DataFolder, and looks for the
// language file (LanguageFilePath stays empty when there is none). Fails when setup.ini
// cannot be read or the data folder cannot be searched.
core::Status LoadSetupPack(SetupPack& pack, std::string_view program_dir, platform::Platform& fs);

// The pack's commands cannot work without a language file: a failure naming the folder
// searched when start-up found none.
core::Status RequireLanguageFile(const SetupPack& pack);

// The first *.lang entry of the data folder (folders count too, hidden and system entries
// do not), as a full path; empty when there is none. Fails when the data folder exists but
// cannot be searched.
core::Result<std::string> FindLanguageFile(const SetupPack& pack, platform::Platform& fs);

// The pack's title from setup.ini, or the wizard's own when it has none.
std::string PackTitle(SetupPack& pack);

// The pack's Version=, none when setup.ini has none (or an empty one); fails, naming
// setup.ini, the value and why, for one that spells no version: such a pack cannot be
// installed, since no later install could tell whether it is older or newer.
core::Result<std::optional<PackVersion>> ReadPackVersion(SetupPack& pack);

// The pack's Publisher=, empty when it has none.
std::string PackPublisher(SetupPack& pack);

// The items a pack provides: those whose setup key has a non-empty value.
ItemSet ReadProvidedItems(SetupPack& pack);

// Removes the first "..." and then the first "&" (captions borrowed from menu items).
std::string StripMenuChars(std::string_view caption);
