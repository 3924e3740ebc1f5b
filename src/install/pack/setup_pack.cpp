#include "install/pack/setup_pack.h"

#include <utility>

#include "common/paths.h"
#include "common/text.h"

std::string SetupPack::ReadSetupValue(std::string_view key, std::string_view default_text) {
  return SetupConfig.ReadValue(key, default_text);
}

core::Status LoadSetupPack(SetupPack& pack, std::string_view program_dir, platform::Platform& fs) {
  if (core::Status loaded = pack.SetupConfig.LoadFromFile(paths::Join(program_dir, "setup.ini"), fs); !loaded.ok())
    return loaded;
  pack.SetupDir = paths::AddBackslash(program_dir);
  // The order matters: DataDir comes from the loaded setup.ini, and the search below needs both
  // folders set.
  pack.DataFolder = paths::AddBackslash(pack.ReadSetupValue("DataDir", ""));
  auto found = FindLanguageFile(pack, fs);
  if (!found.ok()) return found.status();
  pack.LanguageFilePath = std::move(found).value();
  return core::Status::Ok();
}

core::Status RequireLanguageFile(const SetupPack& pack) {
  if (!pack.LanguageFilePath.empty()) return core::Status::Ok();
  return core::Status::Fail("Language file not found! There is no *.lang file in " + pack.SetupDir +
                                paths::AddBackslash(pack.DataFolder));
}

core::Result<std::string> FindLanguageFile(const SetupPack& pack, platform::Platform& fs) {
  const std::string folder = pack.SetupDir + paths::AddBackslash(pack.DataFolder);
  const auto found = fs.FindFiles(folder + "*.lang", platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) return found.status();
  return found.value().empty() ? std::string() : folder + found.value().front().name;
}

std::string PackTitle(SetupPack& pack) { return pack.ReadSetupValue("Title", "Morvane language pack"); }

core::Result<std::optional<PackVersion>> ReadPackVersion(SetupPack& pack) {
  const std::string text = pack.ReadSetupValue("Version", "");
  if (text.empty()) return std::optional<PackVersion>();
  auto version = ParsePackVersion(text);
  if (!version.ok()) return core::Status::Fail(pack.SetupDir + "setup.ini: Version " + version.message());
  return std::optional(std::move(version).value());
}

std::string PackPublisher(SetupPack& pack) { return pack.ReadSetupValue("Publisher", ""); }

// A missing key reads as "", so it counts as not provided.
ItemSet ReadProvidedItems(SetupPack& pack) {
  ItemSet items;
  for (const ItemInfo& info : kItems)
    if (!pack.ReadSetupValue(info.setup_key, "").empty()) items.insert(info.item);
  return items;
}

// "&Manual..." becomes "&Manual", then "Manual".
std::string StripMenuChars(std::string_view caption) {
  return text::StringReplace(text::StringReplace(caption, "...", ""), "&", "");
}
