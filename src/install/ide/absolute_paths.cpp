#include "install/ide/absolute_paths.h"

#include <utility>

#include "common/paths.h"

core::Result<std::string> AbsoluteFolder(const std::string& folder, platform::Platform& fs) {
  auto absolute = fs.AbsolutePath(folder.empty() ? "." : folder);
  if (!absolute.ok()) return absolute;
  // A root keeps its separator (C:\ or /); any other folder is named without a trailing one.
  const std::string trimmed = paths::RemoveBackslash(absolute.value());
  return paths::ExtractFilePath(trimmed) == trimmed || trimmed.empty() ? absolute : trimmed;
}

core::Result<std::string> AbsoluteFile(const std::string& file, platform::Platform& fs) {
  auto folder = AbsoluteFolder(paths::ExtractFilePath(file), fs);
  if (!folder.ok()) return folder;
  return paths::Join(folder.value(), paths::ExtractFileName(file));
}

core::Status MakePathsAbsolute(InstallChoices& choices, platform::Platform& fs) {
  auto folder = AbsoluteFolder(choices.ide_folder, fs);
  if (!folder.ok()) return folder.status();
  choices.ide_folder = std::move(folder).value();
  // A set is read and saved below its root: the root goes absolute, what lies below stays.
  for (PreferenceSetEntry& set : choices.pref_sets) {
    auto root = AbsoluteFolder(set.file.root, fs);
    if (!root.ok()) return root.status();
    set.file.root = std::move(root).value();
    set.path = set.file.Full();
  }
  return core::Status::Ok();
}
