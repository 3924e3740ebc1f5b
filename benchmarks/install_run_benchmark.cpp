// The whole install run on a generated pack against a plain recursive copy of the same
// files, to see what the engine costs beyond the copying itself.
//
// The pack: 2,000 template files in 50 group folders and one pack preference file of
// 2,000 keys. The IDE: 4 preference sets of 10,000 lines, [Preferences] in the middle
// of 20 sections; of the pack's keys a quarter are missing in a set, a quarter set but
// empty, half already set. BM_RawCopy and BM_EngineWholeRun also run at 4 and 16 times
// the files and set lines (the pack's keys stay), to show how the cost grows.
//
// BM_RawCopy copies the template tree with std::filesystem::copy; BM_PlatformCopies makes
// the same copies one by one through the platform layer (each through a temporary file
// and a rename, so an interrupted install leaves no half-written file); BM_EngineCopies
// runs the install with templates only (the same copies, with the item walk, folder
// creation and progress lines); BM_EngineWholeRun adds the merge into the four sets and
// their saving, and keeps the record undo works from, as every install does;
// BM_EngineWholeRunWithoutRecord is the same run without the record, to show its cost.
// BM_EnginePreferencesOnly runs the install without templates: the share of the whole run
// that the sets take.
//
// The undo: the IDE folder holds an earlier version of every template, so the install
// keeps a backup of each. BM_Undo times the engine's undo of that install from its record,
// as langpack uninstall and Uninstall.exe run it; BM_DeleteAndCopyBack, its peer, deletes
// the files the record names and copies their backups back with std::filesystem, the least
// an undo can do. The install before each undo is not timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/paths.h"
#include "install/record/record_place.h"
#include "install/record/record_reading.h"
#include "install/run/install_run.h"
#include "install/undo/undo_run.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGroups = 50;  // at 1x
constexpr int kFilesPerGroup = 40;
constexpr int kSets = 4;
constexpr int kSetLines = 10000;  // at 1x
constexpr int kSections = 20;
constexpr int kPackKeys = 2000;
constexpr int kScales[] = {1, 4, 16};

std::string Number(int n) { return std::to_string(n); }

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The pack's template, or the earlier version an IDE folder may hold.
std::string Template(int group, int file, bool earlier = false) {
  std::string text = "-- Template " + Number(file) + " of group " + Number(group) + (earlier ? ", 1.0" : "") + "\r\n";
  for (int i = 0; i < 12; ++i) text += "select column_" + Number(i) + ", count(*) from table_" + Number(file) + ";\r\n";
  return text;
}

fs::path TemplateName(int group, int file) {
  return fs::path("Group" + Number(group)) / ("Template" + Number(file) + ".sql");
}

// Pack key i: a quarter missing from the sets, a quarter empty there, half set there.
std::string PackKey(int i) { return "Key" + Number(i); }

std::string PreferenceSet(int set, int scale) {
  std::string text = "; Morvane preference set\r\n[General]\r\nName=Set " + Number(set) + "\r\n";
  int lines = 3;
  const int per_section = kSetLines * scale / kSections;
  for (int s = 0; s < kSections; ++s) {
    if (s == kSections / 2) {
      text += "\r\n[Preferences]\r\n";
      lines += 2;
      for (int i = kPackKeys / 4; i < kPackKeys; ++i, ++lines)
        text += PackKey(i) + "=" + (i < kPackKeys / 2 ? "" : "own value " + Number(i)) + "\r\n";
    }
    text += "\r\n[Section" + Number(s) + "]\r\n";
    lines += 2;
    const int target = s == kSections - 1 ? kSetLines * scale : lines + per_section - 2;
    for (int i = 0; lines < target; ++i, ++lines) text += "Setting" + Number(i) + "=" + Number(s * 1000 + i) + "\r\n";
  }
  return text;
}

std::string PackPreferences() {
  std::string text = "[Preferences]\r\n";
  for (int i = 0; i < kPackKeys; ++i) text += PackKey(i) + "=translated " + Number(i) + "\r\n";
  return text;
}

class Workload {
 public:
  explicit Workload(int scale)
      : root_(fs::temp_directory_path() /
              ("install-run-benchmark-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
        groups_(kGroups * scale) {
    const fs::path data = root_ / "Pack" / "Data";
    WriteFile(root_ / "Pack" / "setup.ini",
              "DataDir=Data\r\nTemplates=Templates\r\nPreferences=Preferences.ini\r\n");
    WriteFile(data / "Deutsch.lang", "language file");
    WriteFile(data / "Preferences.ini", PackPreferences());
    for (int g = 0; g < groups_; ++g)
      for (int f = 0; f < kFilesPerGroup; ++f) WriteFile(data / "Templates" / TemplateName(g, f), Template(g, f));
    for (int s = 0; s < kSets; ++s) sets_.push_back(PreferenceSet(s, scale));
    Reset();
    if (!LoadSetupPack(pack_, platform::ToCorePath(fs::path(root_ / "Pack").string()), platform::SystemPlatform()).ok())
      std::abort();  // the pack was written just above
  }
  ~Workload() { fs::remove_all(root_); }

  // The IDE folder as before any install; with earlier_templates, holding an earlier version
  // of every template the pack installs.
  void Reset(bool earlier_templates = false) {
    fs::remove_all(root_ / "IDE");
    fs::remove_all(root_ / "Raw");
    fs::create_directories(root_ / "Raw" / "Deutsch");
    for (int s = 0; s < kSets; ++s) WriteFile(SetPath(s), sets_[static_cast<size_t>(s)]);
    if (earlier_templates)
      for (int g = 0; g < groups_; ++g)
        for (int f = 0; f < kFilesPerGroup; ++f) WriteFile(InstalledTemplate(g, f), Template(g, f, /*earlier=*/true));
  }

  InstallOutcome Install(bool with_templates, bool with_preferences, bool keep_record = true) {
    InstallChoices choices;
    choices.ide_folder = platform::ToCorePath((root_ / "IDE").string());
    choices.keep_record = keep_record;
    if (with_templates) choices.items.insert(Item::Templates);
    if (with_preferences) choices.items.insert(Item::Preferences);
    for (int s = 0; s < kSets; ++s) {
      choices.pref_sets.push_back(SetNamedByFile("", platform::ToCorePath(SetPath(s).string())));
      choices.pref_sets.back().checked = with_preferences;
    }
    LineCounter progress;
    return ::Install(pack_, pack_.LanguageFilePath, choices, progress, platform::SystemPlatform());
  }

  void PlatformCopies() {
    platform::Platform& fs = platform::SystemPlatform();
    const fs::path target = root_ / "Raw" / "Deutsch" / "Templates";
    for (int g = 0; g < groups_; ++g) {
      const fs::path group = "Group" + Number(g);
      fs::create_directories(target / group);
      for (int f = 0; f < kFilesPerGroup; ++f) {
        const fs::path name = group / ("Template" + Number(f) + ".sql");
        fs.CopyFile({platform::ToCorePath((root_ / "Pack" / "Data" / "Templates").string()),
                     platform::ToCorePath(name.string())},
                    {platform::ToCorePath(target.string()), platform::ToCorePath(name.string())});
      }
    }
  }

  void RawCopy() {
    fs::copy(root_ / "Pack" / "Data" / "Templates", root_ / "Raw" / "Deutsch" / "Templates", fs::copy_options::recursive);
  }

  // The undo of the installs of the record, as langpack uninstall runs it; the first
  // failure it reported, or empty when everything went back.
  std::string Undo() {
    LineCounter progress;
    const auto undone = ::Undo({Place()}, progress, platform::SystemPlatform());
    if (!undone.ok()) return undone.message();
    if (!undone.value().ok() || !undone.value().record_gone)
      return progress.first_failure.empty() ? "something was left" : progress.first_failure;
    return "";
  }

  // What the peer of the undo works from: each file the record names, and the backup of
  // the file it replaced (empty for a new one).
  std::vector<std::pair<fs::path, fs::path>> RecordedFiles() const {
    std::vector<std::pair<fs::path, fs::path>> files;
    const RecordPlace place = Place();
    const auto record = ReadRecord(platform::SystemPlatform(), place);
    if (!record.ok() || !record.value()) return files;
    for (const RecordEntry& entry : *record.value())
      if (const auto* file = std::get_if<RecordedFile>(&entry.step)) {
        const fs::path backup = file->backup.empty() ? "" : platform::ToNativePath(place.Below(file->backup).Full());
        files.emplace_back(platform::ToNativePath(paths::Join(place.ide_folder, file->path)), backup);
      }
    return files;
  }

  // The peer of the undo; the first failure, or empty.
  static std::string DeleteAndCopyBack(const std::vector<std::pair<fs::path, fs::path>>& files) {
    if (files.empty()) return "the record names no file";
    std::error_code error;
    for (const auto& [file, backup] : files)
      if (!fs::remove(file, error) || (!backup.empty() && !fs::copy_file(backup, file, error)))
        return file.string() + ": " + (error ? error.message() : "not there");
    return "";
  }

  bool EarlierTemplatesBack() const {
    for (int g = 0; g < groups_; ++g)
      for (int f = 0; f < kFilesPerGroup; ++f)
        if (Contents(InstalledTemplate(g, f)) != Template(g, f, /*earlier=*/true)) return false;
    return true;
  }

  bool SetChanged(int s) const {
    return Contents(SetPath(s)) != sets_[static_cast<size_t>(s)];
  }

 private:
  class LineCounter : public ProgressSink {
   public:
    void AddToLog(const std::string&) override { ++lines; }
    void LogFailure(const std::string& line) override {
      if (first_failure.empty()) first_failure = line;
      AddToLog(line);
    }
    void ReportFailure(const std::string&) override {}
    int lines = 0;
    std::string first_failure;
  };

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path SetPath(int s) const { return root_ / "IDE" / "Preferences" / "Default" / ("Set" + Number(s) + ".ini"); }
  fs::path InstalledTemplate(int g, int f) const {
    return root_ / "IDE" / "Deutsch" / "Templates" / TemplateName(g, f);
  }

  RecordPlace Place() const {
    const auto place = RecordPlaceFor(platform::ToCorePath((root_ / "IDE").string()), "Deutsch.lang");
    if (!place.ok()) std::abort();  // a plain name in a short path
    return place.value();
  }

  fs::path root_;
  int groups_;
  std::vector<std::string> sets_;
  SetupPack pack_;
};

// Made on first use and kept, so that the runs of every scale can take turns.
Workload& TheWorkload(int scale) {
  static std::map<int, std::unique_ptr<Workload>> workloads;
  std::unique_ptr<Workload>& workload = workloads[scale];
  if (!workload) workload = std::make_unique<Workload>(scale);
  return *workload;
}

void BM_RawCopy(benchmark::State& state, int scale) {
  Workload& w = TheWorkload(scale);
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset();
    state.ResumeTiming();
    w.RawCopy();
  }
  state.counters["files"] = kGroups * kFilesPerGroup * scale;
}

void BM_PlatformCopies(benchmark::State& state) {
  Workload& w = TheWorkload(1);
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset();
    state.ResumeTiming();
    w.PlatformCopies();
  }
}

void BM_EngineCopies(benchmark::State& state) {
  Workload& w = TheWorkload(1);
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset();
    state.ResumeTiming();
    if (!w.Install(/*with_templates=*/true, /*with_preferences=*/false).ok()) {
      state.SkipWithError("the install failed");
      break;
    }
  }
}

void RunWithPreferences(benchmark::State& state, int scale, bool with_templates, bool keep_record = true) {
  Workload& w = TheWorkload(scale);
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset();
    state.ResumeTiming();
    if (!w.Install(with_templates, /*with_preferences=*/true, keep_record).ok()) {
      state.SkipWithError("the install failed");
      break;
    }
    state.PauseTiming();
    bool updated = true;
    for (int s = 0; s < kSets; ++s) updated = updated && w.SetChanged(s);
    if (!updated) {
      state.SkipWithError("a set was not updated");
      break;
    }
    state.ResumeTiming();
  }
}

// The install of the templates over earlier ones, then its undo, by the engine or by its
// peer; only the undo is timed. Each ends with the earlier templates back, checked outside
// the timing.
void TimeUndo(benchmark::State& state, bool by_engine) {
  Workload& w = TheWorkload(1);
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset(/*earlier_templates=*/true);
    if (!w.Install(/*with_templates=*/true, /*with_preferences=*/false).ok()) {
      state.SkipWithError("the install failed");
      break;
    }
    const auto files = by_engine ? std::vector<std::pair<fs::path, fs::path>>() : w.RecordedFiles();
    state.ResumeTiming();
    const std::string failure = by_engine ? w.Undo() : Workload::DeleteAndCopyBack(files);
    state.PauseTiming();
    if (!failure.empty() || !w.EarlierTemplatesBack()) {
      state.SkipWithError(failure.empty() ? "the earlier templates are not back" : failure.c_str());
      break;
    }
    state.ResumeTiming();
  }
}

void BM_Undo(benchmark::State& state) { TimeUndo(state, /*by_engine=*/true); }

void BM_DeleteAndCopyBack(benchmark::State& state) { TimeUndo(state, /*by_engine=*/false); }

void BM_EngineWholeRun(benchmark::State& state, int scale) { RunWithPreferences(state, scale, /*with_templates=*/true); }

void BM_EngineWholeRunWithoutRecord(benchmark::State& state) {
  RunWithPreferences(state, 1, /*with_templates=*/true, /*keep_record=*/false);
}

void BM_EnginePreferencesOnly(benchmark::State& state) { RunWithPreferences(state, 1, /*with_templates=*/false); }

void BM_EnginePreferencesOnlyWithoutRecord(benchmark::State& state) {
  RunWithPreferences(state, 1, /*with_templates=*/false, /*keep_record=*/false);
}

BENCHMARK(BM_PlatformCopies)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EngineWholeRunWithoutRecord)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EngineCopies)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EnginePreferencesOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EnginePreferencesOnlyWithoutRecord)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DeleteAndCopyBack)->Unit(benchmark::kMillisecond)->Iterations(10);

// NAME/SCALE; the larger the scale, the fewer the runs of a repetition, each already long.
void RegisterAtScales(const std::string& name, void (*run)(benchmark::State&, int)) {
  for (const int scale : kScales)
    benchmark::RegisterBenchmark((name + "/" + Number(scale)).c_str(), run, scale)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(std::max(1, 10 / scale));
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAtScales("BM_RawCopy", BM_RawCopy);
  RegisterAtScales("BM_EngineWholeRun", BM_EngineWholeRun);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
