/*
 * Loads a pack and turns what its setup.ini names into a list of notes, each a fact or a problem.
 * CheckPack fails outright only when LoadSetupPack or RequireLanguageFile does; from there on
 * PackChecker records trouble as a note and goes on to the next check. Copied items are tried line
 * by line with the install's own ItemCopier on a dry run, while preference files are parsed here.
 * The notes keep the order in which the checks ran.
 */
#include "install/pack/pack_check.h"

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "formats/ini_string_list.h"
#include "formats/language_file.h"
#include "install/run/dry_run_platform.h"
#include "install/run/item_copy.h"
#include "install/pack/item_grammar.h"
#include "install/pack/items.h"
#include "install/record/record_place.h"
#include "install/pack/setup_pack.h"

namespace {

// Keeps only the failure lines of a trial copy.
class FailureCollector : public ProgressSink {
 public:
  // Also takes the message of a failed InstallItem, so an empty list means that neither way of
  // reporting brought a failure.
  std::vector<std::string> failures;
  void AddToLog(const std::string&) override {}
  void LogFailure(const std::string& line) override { failures.push_back(line); }
  void ReportFailure(const std::string&) override {}
};


// Holds references to the pack and the platform, so both must outlive it. Run moves the notes out
// at its end, so a checker serves for one run.
class PackChecker {
 public:
  PackChecker(SetupPack& pack, platform::Platform& fs) : pack_(pack), fs_(fs) {}

  std::vector<PackNote> Run() {
    Fact("setup.ini: " + pack_.SetupDir + "setup.ini");
    Fact("data folder: " + pack_.DataPath());
    CheckVersion();
    CheckLanguageFile();
    // "Files" has no entry in kItems, so the loop below would not reach it.
    CheckItem("Files", /*folder_list=*/false, /*into_language_folder=*/false);
    for (const ItemInfo& info : kItems) {
      if (info.kind != ItemKind::PackPreferences) {
        CheckItem(info.setup_key, info.kind == ItemKind::FolderList, info.into_language_folder);
        continue;
      }
      // Preference files are merged into sets rather than copied, so a trial copy would tell
      // nothing of their content; each non-empty line is parsed as a file instead.
      text::ForEachLine(pack_.ReadSetupValue(info.setup_key, ""), [&](std::string_view line) {
        if (const std::string path = text::Trim(line); !path.empty()) CheckPreferenceFile(path);
      });
    }
    return std::move(notes_);
  }

 private:
  void Fact(std::string text) { notes_.push_back({false, std::move(text)}); }
  void Problem(std::string text) { notes_.push_back({true, std::move(text)}); }

  // Three outcomes: a failed result is a version that blocks the install, a successful but empty
  // one is a pack without a version, which is allowed, and the last has a text to show.
  void CheckVersion() {
    const auto version = ReadPackVersion(pack_);
    if (!version.ok())
      Problem(version.message() + ", so the pack cannot be installed");
    else if (!version.value())
      Fact("version: none, so an install neither updates nor refuses an earlier one");
    else
      Fact("version: " + version.value()->text);
    const std::string publisher = PackPublisher(pack_);
    Fact("publisher: " + (publisher.empty() ? std::string("none") : display::Quoted(publisher)));
  }

  // The name and record checks need just the path and come before the load, so their notes appear
  // even when the file cannot be loaded.
  void CheckLanguageFile() {
    const std::string& path = pack_.LanguageFilePath;
    Fact("language file: " + path);
    // The install copies the name through the item grammar but sets Language to the whole
    // name, so the sets would name a file that is not there.
    const std::string name = paths::ExtractFileName(path);
    // A name such as "a=b.lng" parses to the prefix "a" and the single line "b.lng", which differs
    // from the whole name; "a=" leaves no line, hence "nothing".
    if (const ItemSpec spec = ParseItemSpec(name); spec.lines != std::vector{name})
      Problem("language file: the name " + display::Quoted(name) + " holds \"=\": Setup copies " +
              (spec.lines.empty() ? std::string("nothing") : display::Quoted(spec.lines.front())) +
              " instead, yet sets Language to the whole name");
    // Every install keeps its undo record in the language folder, and stops where it cannot.
    if (const auto place = RecordPlaceFor("<IDE>", name); place.ok())
      Fact("install record: " + place.value().Record().Full() +
           ", from which langpack uninstall and Setup.exe /UNINSTALL undo the install");
    else
      Problem("language file: " + place.message() + ", so an install stops before it writes anything");
    TLanguageFile language;
    if (!language.LoadFromFile(path, fs_)) {
      // LoadFromFile tells no reason, so the file is read again: a failed read gives its own
      // message, a successful one leaves the content as the cause.
      const auto read = fs_.ReadFile(path);
      Problem("language file: " + (read.ok() ? "cannot be loaded: " + path : read.message()));
      return;
    }
    Fact("language: " + display::Quoted(language.LanguageName) + ", credits " + display::Quoted(language.Credits) + ", " +
         std::to_string(language.Count()) + " entries");
    if (language.LanguageName.empty() && language.Count() == 0)
      Problem("language file: no language name and no entries; is it scrambled with the pack key?");
  }

  void CheckItem(std::string_view setup_key, bool folder_list, bool into_language_folder) {
    const std::string key(setup_key);
    const std::string value = pack_.ReadSetupValue(key, "");
    if (value.empty()) {
      Fact(key + ": not provided");
      return;
    }
    const ItemSpec spec = ParseItemSpec(folder_list ? FolderListSpec(value) : value);
    // A file list is cut at its first "=", even lines further down. With the lines "a.txt" and
    // "DIR=sub", the prefix is "a.txt" and "DIR" together, which is not DIR: both are named here,
    // and "sub" is then checked as a file.
    if (spec.kind_prefix.find_first_of("\r\n") != std::string::npos) {
      std::string swallowed;
      for (const std::string& line : text::SplitLines(spec.kind_prefix))
        if (const std::string trimmed = text::Trim(line); !trimmed.empty())
          swallowed += (swallowed.empty() ? "" : ", ") + display::Quoted(trimmed);
      Problem(key + ": " + swallowed +
              " stand before the first \"=\" and form its kind prefix, so they are never copied");
    }
    for (const std::string& line : spec.lines) CheckItemLine(key, spec.folder_mode, line, into_language_folder);
  }

  // Copies the line on a dry run and tells what the install would make of it.
  void CheckItemLine(const std::string& key, bool folder_mode, const std::string& line, bool into_language_folder) {
    // A fresh platform, collector and copier for each line keep its failures and copy count apart
    // from those of other lines.
    DryRunPlatform dry_run(fs_);
    FailureCollector collector;
    ItemCopier copier({pack_.DataPath(), "<IDE>", paths::ExtractFileName(pack_.LanguageFilePath)}, collector, dry_run);
    // The prefix is put back because parsing removed it. A file line gets a bare "=", so that
    // "a=b.txt" goes in as "=a=b.txt" and is cut at the first "=", keeping the name whole.
    const core::Status copied = copier.InstallItem((folder_mode ? "DIR=" : "=") + line, into_language_folder);
    if (!copied.ok()) collector.failures.push_back(copied.message());
    for (const std::string& failure : collector.failures) Problem(key + ": " + failure);
    if (!collector.failures.empty()) return;
    if (!folder_mode) {
      Fact(key + ": " + line);
    } else if (copier.CopyCount() > 0) {
      const int files = copier.CopyCount();
      Fact(key + ": folder " + line + ": " + std::to_string(files) + (files == 1 ? " file" : " files"));
    } else if (fs_.ReadFile(pack_.DataPath() + line).ok()) {
      // Copying nothing raised no failure above, so a plain read tells a file listed as a folder
      // from a folder that is missing or empty.
      Problem(key + ": " + display::Quoted(line) + " is a file, but as a folder item it copies nothing");
    } else {
      Problem(key + ": folder " + display::Quoted(line) + " copies nothing: it is missing or holds no file");
    }
  }

  void CheckPreferenceFile(const std::string& path) {
    TINIStringList file;
    if (const core::Status loaded = file.LoadFromFile(pack_.DataPath() + path, fs_); !loaded.ok()) {
      Problem("Preferences: " + loaded.message());
      return;
    }
    if (!file.FindSection("Preferences")) {
      Problem("Preferences: " + path + " has no [Preferences] section");
      return;
    }
    const auto section = file.ExtractSection("Preferences", false);
    int values = 0;
    std::string key, value;
    for (bool more = section->FirstPair(key, value); more; more = section->NextPair(key, value)) {
      // Lines that are passed over become problems and stay out of the count: three pairs, one
      // with an empty key, give one problem and "2 values".
      if (key.empty())
        Problem("Preferences: " + path + ": a line with an empty key is passed over");
      else if (key.front() == '[')
        Problem("Preferences: " + path + ": a second " + key + " header is passed over");
      else
        ++values;
    }
    Fact("Preferences: " + path + ": " + std::to_string(values) + " values");
  }

  SetupPack& pack_;
  platform::Platform& fs_;
  std::vector<PackNote> notes_;
};

}  // namespace

// The language file must be confirmed before the checker runs, since its checks take the path and
// name from the pack.
core::Result<std::vector<PackNote>> CheckPack(std::string_view pack_dir, platform::Platform& fs) {
  SetupPack pack;
  if (core::Status loaded = LoadSetupPack(pack, pack_dir, fs); !loaded.ok()) return loaded;
  if (core::Status found = RequireLanguageFile(pack); !found.ok()) return found;
  return PackChecker(pack, fs).Run();
}
