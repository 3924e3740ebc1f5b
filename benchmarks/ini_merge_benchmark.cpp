// The preference merge of an install run on a large preference set: for every pack key,
// ask whether the set has a value and write the pack's one when it has none; then save.
//
// The set: 10,000 lines in 20 sections, comments and blank lines among them, 3,000 keys
// in [Preferences]. The pack: 2,000 keys, every second one already set.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/ini_string_list.h"
#include "platform/platform.h"

namespace {

constexpr int kLines = 10000;
constexpr int kSections = 20;
constexpr int kPreferenceKeys = 3000;
constexpr int kPackKeys = 2000;
constexpr int kPreferencesSection = 10;  // in the middle: searches pass the sections before it

std::string Number(int n) { return std::to_string(n); }

TINIStringList MakePreferenceSet() {
  TINIStringList set;
  set.Add("; Morvane preferences");
  for (int s = 0; s < kSections; ++s) {
    set.Add("");
    if (s == kPreferencesSection) {
      set.Add("[Preferences]");
      for (int k = 0; k < kPreferenceKeys; ++k) {
        if (k % 100 == 0) set.Add("");
        if (k % 50 == 0) set.Add("; group " + Number(k / 50));
        set.Add("Pref" + Number(k) + "=value " + Number(k));
        if (k % 250 == 0) set.Add("=continued " + Number(k));
      }
      continue;
    }
    set.Add("[Section" + Number(s) + "]");
    set.Add("; settings of section " + Number(s));
  }
  // The other sections share the rest of the lines, inserted before each later header.
  const int per_section = (kLines - set.Count()) / (kSections - 1);
  int header = 0;
  for (int s = 0, filled = 0; s < kSections; ++s) {
    while (!set.Line(header).starts_with("[")) ++header;
    if (s != kPreferencesSection) {
      const int count = s == kSections - 1 ? kLines - set.Count() : per_section;
      for (int i = 0; i < count; ++i, ++filled)
        set.Insert(header + 2 + i, i % 20 == 19 ? "" : "Setting" + Number(i) + "=" + Number(filled));
    }
    ++header;
  }
  return set;
}

struct PackValue {
  std::string key, value;
};

std::vector<PackValue> MakePack() {
  std::vector<PackValue> pack;
  for (int i = 0; i < kPackKeys; ++i) {
    // Every second key is one the set already holds, spread over the section.
    const std::string key = i % 2 == 0 ? "Pref" + Number(i * kPreferenceKeys / kPackKeys) : "Pack" + Number(i);
    pack.push_back({key, "translated " + Number(i)});
  }
  return pack;
}

void Merge(TINIStringList& set, const std::vector<PackValue>& pack) {
  for (const PackValue& p : pack)
    if (set.ReadSectionValue("Preferences", p.key, "").empty()) set.WriteValue("Preferences", p.key, p.value);
}

void CheckWorkload(benchmark::State& state, const TINIStringList& before, const TINIStringList& after) {
  if (before.Count() != kLines) state.SkipWithError("the set does not have the planned size");
  if (after.Count() != kLines + kPackKeys / 2) state.SkipWithError("the merge did not add half of the pack");
}

void BM_MergeOnly(benchmark::State& state) {
  const TINIStringList original = MakePreferenceSet();
  const std::vector<PackValue> pack = MakePack();
  for (auto _ : state) {
    state.PauseTiming();
    TINIStringList set = original;
    state.ResumeTiming();
    Merge(set, pack);
    state.PauseTiming();
    CheckWorkload(state, original, set);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MergeOnly)->Unit(benchmark::kMillisecond);

void BM_MergeAndSave(benchmark::State& state) {
  const TINIStringList original = MakePreferenceSet();
  const std::vector<PackValue> pack = MakePack();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ini-merge-benchmark-" + Number(static_cast<int>(state.thread_index())));
  std::filesystem::create_directories(folder);
  const std::string target = platform::ToCorePath((folder / "Default.ini").string());
  for (auto _ : state) {
    state.PauseTiming();
    TINIStringList set = original;
    state.ResumeTiming();
    Merge(set, pack);
    set.SaveToFile(target);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MergeAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
