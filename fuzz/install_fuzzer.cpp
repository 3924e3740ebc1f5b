// The item copier and the whole install run over any setup.ini and any pack on an
// in-memory disk, with any one of its operations made to fail. No copy and no folder may
// leave the IDE folder (nor, for items of the language folder, that folder); CopyCount is
// the number of copies attempted; the run reports failure exactly when a failure line was
// written, and an injected fault among them; each preference set holds its old bytes or
// those of its last save that succeeded; and no set names a language file that did not
// arrive. The undo after the run writes nowhere else either, and gives back every entry of
// the IDE folder but a link the run replaced and what it names as left.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "formats/ini_string_list.h"
#include "fuzz_check.h"
#include "fuzz_texts.h"
#include "install/run/install_run.h"
#include "install/run/item_copy.h"
#include "install/pack/item_grammar.h"
#include "install/ide/preference_set_list.h"
#include "install/record/record_place.h"
#include "install/pack/setup_pack.h"
#include "install/undo/undo_run.h"
#include "path_scope.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

using testing_support::MemoryPlatform;

constexpr char kPackDir[] = "C:\\Pack";
constexpr char kIdeDir[] = "C:\\IDE";
constexpr char kLanguageBytes[] = "language file";

// Forwards to the disk, checking every write against the folder it may reach.
class GuardedPlatform : public platform::Platform {
 public:
  explicit GuardedPlatform(MemoryPlatform& disk) : disk_(disk) {}

  std::string write_folder = kIdeDir;
  int copies = 0;

  core::Result<std::string> ReadFile(const std::string& path) override { return disk_.ReadFile(path); }
  core::Status WriteFileAtomic(const std::string& path, std::string_view bytes) override {
    Require(StaysWithin(kIdeDir, path), "a save stays in the IDE folder", path);
    return disk_.WriteFileAtomic(path, bytes);
  }
  core::Result<std::string> ReadFileBelow(const platform::PathBelow& path) override {
    return disk_.ReadFileBelow(path);
  }
  core::Status SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) override {
    Require(StaysWithin(kIdeDir, path.Full()), "a save stays in the IDE folder", path.Full());
    return disk_.SaveFileBelow(path, bytes);
  }
  core::Result<std::vector<platform::DirEntry>> FindFiles(const std::string& pattern,
                                                              platform::SearchMask mask) override {
    return disk_.FindFiles(pattern, mask);
  }
  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) override {
    Require(StaysWithin(write_folder, target.Full()), "a copy stays in its folder", target.Full());
    core::Status copied = Note(disk_.CopyFile(source, target));
    if (!copied.link_refused()) ++copies;
    return copied;
  }
  core::Status ForceDirectories(const platform::PathBelow& path) override {
    Require(StaysWithin(write_folder, path.Full()), "a created folder stays in its folder", path.Full());
    return Note(disk_.ForceDirectories(path));
  }

  // Every link a copy or a folder met on its way, which the run must name.
  std::vector<std::string> links_met;
  core::Status CheckNoLinks(const platform::PathBelow& path) override { return disk_.CheckNoLinks(path); }
  core::Status AppendToFile(const std::string& path, std::string_view bytes) override {
    Require(StaysWithin(kIdeDir, path), "an addition stays in the IDE folder", path);
    return disk_.AppendToFile(path, bytes);
  }
  core::Status DeleteFile(const platform::PathBelow& path) override {
    Require(StaysWithin(kIdeDir, path.Full()), "a deletion stays in the IDE folder", path.Full());
    return disk_.DeleteFile(path);
  }
  core::Status RemoveFolder(const platform::PathBelow& path) override {
    Require(StaysWithin(kIdeDir, path.Full()), "a removal stays in the IDE folder", path.Full());
    return disk_.RemoveFolder(path);
  }
  core::Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) override {
    return disk_.ReadClassesRootDefault(key);
  }
  std::optional<std::string> CurrentUserName() override { return disk_.CurrentUserName(); }
  core::Result<std::string> AbsolutePath(const std::string& path) override { return disk_.AbsolutePath(path); }

 private:
  core::Status Note(core::Status status) {
    if (status.link_refused()) links_met.push_back(status.link());
    return status;
  }

  MemoryPlatform& disk_;
};

void RequireLinksNamed(const GuardedPlatform& guard, const testing_support::RecordingSink& sink) {
  for (const std::string& link : guard.links_met) {
    bool named = false;
    for (const std::string& line : sink.failures) named = named || line.find("\"" + link + "\"") != line.npos;
    Require(named, "every link met on the way is named in the progress text", link);
  }
}

std::string PathText(FuzzedDataProvider& in) {
  const std::string length(static_cast<size_t>(in.ConsumeIntegralInRange(200, 300)), 'L');
  return PickJoined(in, {"Data", "Templates", "Reports", "sub", "a.txt", "help.chm", "de.ini", "x.lang", "..", "\\",
                         "/", "C:", "C:\\", ".", ".hidden", "CON", "nul.txt", "Com1", "x=y", "DIR=", " ", "\t",
                         "\xE4rger.txt", "\r\n", length});
}

std::string SetupText(FuzzedDataProvider& in) {
  std::string setup;
  for (int lines = in.ConsumeIntegralInRange(0, 12); lines > 0; --lines) {
    setup += PickText(in, {"DataDir=", "Files=", "Help=", "Manual=", "Templates=", "Reports=", "Preferences=", "=",
                           "[Setup]", "Title=", "; note"});
    setup += PathText(in) + "\r\n";
  }
  return setup;
}

std::string FileBytes(FuzzedDataProvider& in) {
  return PickText(in, {"", "[Preferences]\r\nk=v\r\n", "[preferences]\r\nLanguage=x\r\n=more\r\n[Preferences]\r\n",
                       "[Preferences]\r\n=stray\r\n[General]\r\nName=n\r\n", "[Preferences]\r\n[X]\r\nk=\r\n"},
                  64);
}

// A pack tree below the pack folder; names carry no ":" and no "..", which no disk holds.
void AddPackTree(FuzzedDataProvider& in, MemoryPlatform& disk) {
  for (int entries = in.ConsumeIntegralInRange(0, 16); entries > 0; --entries) {
    std::string path = kPackDir;
    for (int depth = in.ConsumeIntegralInRange(1, 4); depth > 0; --depth) {
      std::string name = PickText(in, {"Data", "Templates", "Reports", "Group", "sub", "a.txt", "help.chm", "de.ini",
                                       "x.lang", ".hidden", "CON", "nul.txt", "x=y.txt", "\xE4rger.txt", " spaced ",
                                       std::string(250, 'N')},
                                  12);
      std::erase_if(name, [](char c) { return c == '\\' || c == '/' || c == ':' || c == '\0'; });
      if (name.empty() || name.find("..") != name.npos) name = "n";
      path += "\\" + name;
    }
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: disk.AddFolder(path); break;
      case 1: disk.AddLink(path, in.ConsumeBool()); break;
      default: disk.AddFile(path, FileBytes(in));
    }
  }
}

// Links planted below the IDE folder, where the run creates or enters folders.
void AddIdeLinks(FuzzedDataProvider& in, MemoryPlatform& disk, const std::string& language_name) {
  const std::string language_folder = LanguageFolderName(language_name);
  for (int links = in.ConsumeIntegralInRange(0, 3); links > 0; --links) {
    std::string path = PickText(in, {language_folder, "sub", "Templates", "Data"}, 12);
    for (int depth = in.ConsumeIntegralInRange(0, 2); depth > 0; --depth)
      path += "\\" + PickText(in, {"Templates", "Reports", "Group", "sub", "help.chm", "a.txt"}, 12);
    std::erase_if(path, [](char c) { return c == ':' || c == '\0'; });
    // A path of separators and "." parts alone names the IDE folder itself, which stays a folder.
    const std::vector<std::string> parts = paths::PathParts(path);
    const bool names_ide = std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return part == "."; });
    if (!names_ide && path.find("..") == path.npos) disk.AddLink(paths::Join(kIdeDir, path), in.ConsumeBool());
  }
}

std::string LanguageName(FuzzedDataProvider& in) {
  std::string stem = PickText(in, {"Deutsch", "de=x", "x", "CON", "", ".x", "a.b", " ", std::string(250, 'L')}, 12);
  std::erase_if(stem, [](char c) { return c == '\\' || c == '/' || c == ':' || c == '\0'; });
  return stem + ".lang";
}

void CheckCopier(SetupPack& pack, MemoryPlatform disk) {
  testing_support::RecordingSink sink;
  GuardedPlatform guard(disk);
  const std::string language_name = paths::ExtractFileName(pack.LanguageFilePath);
  ItemCopier copier({pack.DataPath(), kIdeDir, language_name}, sink, guard);
  const std::string language_folder = paths::Join(kIdeDir, LanguageFolderName(language_name));
  const struct {
    const char* key;
    bool folder_list;
    bool into_language_folder;
  } items[] = {{"Files", false, false}, {"Help", false, true}, {"Templates", true, true}, {"Reports", true, false}};
  for (const auto& item : items) {
    const std::string value = pack.ReadSetupValue(item.key, "");
    guard.write_folder = item.into_language_folder ? language_folder : kIdeDir;
    guard.copies = 0;
    // A folder of the language folder that cannot be made stops the item; what was
    // counted still holds.
    (void)copier.InstallItem(item.folder_list ? FolderListSpec(value) : value, item.into_language_folder);
    Require(copier.CopyCount() == guard.copies, "CopyCount is the number of copies attempted");
    Require(copier.TotalFailedCopies() + copier.TotalRefusedLines() == static_cast<int>(sink.failures.size()),
            "every failed copy and refused line has its failure line");
  }
  RequireLinksNamed(guard, sink);
}

std::string LanguageOf(const std::string& set_bytes) {
  TINIStringList set;
  set.SetText(set_bytes);
  return set.ReadSectionValue("Preferences", "Language", "");
}

// Whether a line of the undo names the entry below the IDE folder.
bool Named(const testing_support::RecordingSink& sink, const std::string& entry) {
  const std::string path = text::UpperCase(paths::Join(kIdeDir, paths::RemoveBackslash(entry)));
  for (const std::string& line : sink.failures)
    if (text::UpperCase(line).find(path) != std::string::npos) return true;
  return false;
}

// A set the run saved comes back with its lines as they were, each ending in CR LF as the
// INI list writes them.
std::string AsSaved(const std::string& set_bytes) {
  TINIStringList set;
  set.SetText(set_bytes);
  return set.Text();
}

void CheckUndo(MemoryPlatform& disk, GuardedPlatform& guard, const std::map<std::string, std::string>& before,
               const std::string& language_name) {
  const auto place = RecordPlaceFor(kIdeDir, language_name);
  if (!place.ok()) return;  // the run stopped before it wrote anything
  testing_support::RecordingSink sink;
  const auto outcome = Undo({place.value()}, sink, guard);
  // A link planted on the way to the record kept the install from writing one; the undo
  // refuses to read through it, as the install refused to write.
  Require(outcome.ok() || outcome.message().find("no install record") != std::string::npos ||
              outcome.message().find(platform::kLinkOnTheWay) != std::string::npos,
          "undo reads the record of any run", outcome.message());
  const std::string record_folder = text::UpperCase(place.value().language_folder) + "\\";
  const auto after = disk.Tree(kIdeDir);
  for (const auto& [entry, bytes] : before) {
    const auto now = after.find(entry);
    const bool back = now != after.end() && (now->second == bytes || (entry.ends_with(".INI") && now->second == AsSaved(bytes)));
    // The language folder goes when undo leaves it empty, whether an install made it or not.
    Require(bytes == "-> link" || back || entry == record_folder || Named(sink, entry),
            "undo gives back every entry it does not name as left", entry);
  }
  for (const auto& [entry, bytes] : after)
    Require(before.contains(entry) || Named(sink, entry) ||
                (outcome.ok() && !outcome.value().record_gone && entry.starts_with(record_folder)),
            "undo leaves nothing new but what it names and its record", entry);
  Require(disk.TempFilesLeft() == 0, "undo leaves no temporary file behind");
}

void CheckInstall(SetupPack& pack, MemoryPlatform disk, int fail_at) {
  testing_support::RecordingSink sink;
  GuardedPlatform guard(disk);
  InstallChoices choices{kIdeDir, ItemSet::All(), {}};
  auto listed = ListPreferenceSets(kIdeDir, guard);
  if (!listed.ok()) return;  // a set that cannot be read stops the listing, as on page 2
  choices.pref_sets = listed.value().entries;
  choices.passed_over_sets = listed.value().passed_over;
  std::vector<std::pair<std::string, std::string>> sets_before;
  for (PreferenceSetEntry& entry : choices.pref_sets) {
    entry.checked = true;
    sets_before.emplace_back(entry.path, disk.Bytes(entry.path));
  }
  const auto ide_before = disk.Tree(kIdeDir);
  if (fail_at > 0) disk.FailOperation(fail_at);
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, sink, guard);

  Require(outcome.ok() == sink.failures.empty(), "the run reports failure exactly when it wrote a failure line");
  if (const auto& injected = disk.InjectedFailure()) {
    Require(!outcome.ok(), "an injected fault fails the run");
    bool shown = false;
    for (const std::string& line : sink.failures) shown = shown || line.find(*injected) != line.npos;
    Require(shown, "an injected fault shows in the progress text");
  }
  const std::string language_name = paths::ExtractFileName(pack.LanguageFilePath);
  const std::string installed_language = paths::Join(kIdeDir, language_name);
  const bool names_itself = ParseItemSpec(language_name).lines == std::vector{language_name};
  for (const auto& [path, before] : sets_before) {
    std::string expected = before;
    for (const MemoryPlatform::WriteAttempt& write : disk.WriteAttempts())
      if (write.ok && text::EqualsIgnoreCase(write.path, path)) expected = write.bytes;
    const std::string after = disk.Bytes(path);
    Require(after == expected, "a set holds its old bytes or those of its last successful save");
    // A name with "=" goes through the item grammar, which copies the part after it, yet
    // the set is given the whole name: the one case where the two may differ.
    if (LanguageOf(after) == language_name && LanguageOf(before) != language_name && names_itself)
      Require(disk.HasFile(installed_language) && disk.Bytes(installed_language) == disk.Bytes(pack.LanguageFilePath),
              "a set names the language file only when it arrived");
  }
  Require(disk.TempFilesLeft() == 0, "no temporary file is left behind");
  RequireLinksNamed(guard, sink);
  disk.Revive();  // a fault that the run did not reach goes
  CheckUndo(disk, guard, ide_before, language_name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  MemoryPlatform disk;
  disk.AddFile(std::string(kPackDir) + "\\setup.ini", SetupText(in));
  AddPackTree(in, disk);
  for (int sets = in.ConsumeIntegralInRange(0, 2); sets > 0; --sets)
    disk.AddFile(std::string(kIdeDir) + "\\Preferences\\Default\\set" + std::to_string(sets) + ".ini", FileBytes(in));
  disk.AddFolder(kIdeDir);
  const std::string language_name = LanguageName(in);
  AddIdeLinks(in, disk, language_name);
  const int fail_at = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 200) : 0;

  SetupPack pack;
  // A data folder that cannot be searched: start-up says so and stops.
  if (!LoadSetupPack(pack, kPackDir, disk).ok()) return 0;
  if (pack.LanguageFilePath.empty()) {
    disk.AddFile(pack.DataPath() + language_name, kLanguageBytes);
    auto found = FindLanguageFile(pack, disk);
    if (!found.ok()) return 0;
    pack.LanguageFilePath = std::move(found).value();
  }
  if (pack.LanguageFilePath.empty()) return 0;
  CheckCopier(pack, disk);
  CheckInstall(pack, disk, fail_at);
  return 0;
}
