/*
 * Runs the sample install and its undo through one disk interface, with either a MemoryPlatform or
 * a temporary folder behind it. Scenarios name files by relative path; Path turns that into the
 * full path handed to the platform from fs(). AddSample has to come first, as InstallSample loads
 * the pack and lists the preference sets from the disk, and UndoSample then looks for what that
 * install left.
 */
#include "support/scenario_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "install/ide/preference_set_list.h"
#include "install/pack/setup_pack.h"
#include "support/memory_platform.h"
#include "support/sample_install.h"
#include "support/temp_dir.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

class MemoryDisk : public ScenarioDisk {
 public:
  platform::Platform& fs() override { return memory_; }
  std::string Path(std::string_view relative) const override { return "C:\\" + std::string(relative); }
  void Write(std::string_view relative, std::string_view bytes) override { memory_.AddFile(Path(relative), bytes); }
  // ASSERT_TRUE returns from the function on failure, which is allowed here because Remove is
  // void; the test calling it goes on.
  void Remove(std::string_view relative) override { ASSERT_TRUE(memory_.DeleteFile({"C:", std::string(relative)}).ok()); }
  std::map<std::string, std::string> Tree(std::string_view relative) const override {
    return memory_.Tree(Path(relative));
  }

 private:
  MemoryPlatform memory_;
};

class RealDisk : public ScenarioDisk {
 public:
  platform::Platform& fs() override { return platform::SystemPlatform(); }
  std::string Path(std::string_view relative) const override { return dir_.core(relative); }
  void Write(std::string_view relative, std::string_view bytes) override { dir_.Write(relative, bytes); }
  // Before "::" only namespaces and types are looked up, so fs means std::filesystem here and not
  // the member fs(). A path that does not exist is passed over, while other errors throw.
  void Remove(std::string_view relative) override { fs::remove(platform::ToNativePath(Path(relative))); }
  std::map<std::string, std::string> Tree(std::string_view relative) const override {
    const fs::path folder = platform::ToNativePath(Path(relative));
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string name = platform::ToCorePath(fs::relative(entry.path(), folder).string());
      // Folders are recorded by name alone, so that an empty one still shows when trees are
      // compared, and are never opened as files.
      if (entry.is_directory()) {
        tree[name + "\\"] = "";
        continue;
      }
      // Binary mode keeps "\r\n" as it is, so the bytes can be compared exactly.
      std::ifstream in(entry.path(), std::ios::binary);
      tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return tree;
  }

 private:
  TempDir dir_;
};

}  // namespace

// A file that cannot be read gives the same empty string as an empty file; use Tree where the
// difference matters.
std::string ScenarioDisk::Read(std::string_view relative) {
  auto bytes = fs().ReadFile(Path(relative));
  return bytes.ok() ? std::move(bytes).value() : std::string();
}

std::unique_ptr<ScenarioDisk> MakeMemoryDisk() { return std::make_unique<MemoryDisk>(); }
std::unique_ptr<ScenarioDisk> MakeRealDisk() { return std::make_unique<RealDisk>(); }

void AddSample(ScenarioDisk& disk) {
  for (const auto& [path, bytes] : SampleInstallFiles()) disk.Write(path, bytes);
}

InstallOutcome InstallSample(ScenarioDisk& disk, ProgressSink& progress) {
  SetupPack pack;
  // EXPECT_TRUE records a failed load without stopping, so the install is still attempted.
  EXPECT_TRUE(LoadSetupPack(pack, disk.Path("Pack"), disk.fs()).ok());
  InstallChoices choices{disk.Path("IDE"), ItemSet::All(), {}};
  choices.language_name = "Deutsch";
  choices.pref_sets = ListPreferenceSets(choices.ide_folder, disk.fs()).value().entries;
  for (PreferenceSetEntry& entry : choices.pref_sets) entry.checked = true;
  return Install(pack, pack.LanguageFilePath, choices, progress, disk.fs());
}

core::Result<UndoOutcome> UndoSample(ScenarioDisk& disk, ProgressSink& progress) {
  // The folder and language name must stay the same as in InstallSample, or the undo looks for
  // another install.
  return Undo({{disk.Path("IDE"), "Deutsch"}}, progress, disk.fs());
}

}  // namespace testing_support
