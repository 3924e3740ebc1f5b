// The preference merge of an install run on a large preference set (merge_workload.h),
// done by TINIStringList: the load of the set, the merge alone, and the merge with the
// save of the set, this last at 1, 10 and 100 times the job (10,000 to 1,000,000 lines).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/ini_string_list.h"
#include "merge_workload.h"
#include "platform/platform.h"
#include "string_list_merge.h"

namespace {

using merge_workload::PackValue;

TINIStringList MakePreferenceSet(int scale) {
  TINIStringList set;
  set.SetText(merge_workload::Text(merge_workload::PreferenceSetLines(scale)));
  return set;
}

void CheckWorkload(benchmark::State& state, int scale, const TINIStringList& before, const TINIStringList& after) {
  if (before.Count() != merge_workload::kLines * scale) state.SkipWithError("the set does not have the planned size");
  if (after.Count() != (merge_workload::kLines + merge_workload::kPackKeys / 2) * scale)
    state.SkipWithError("the merge did not add half of the pack");
}

void BM_LoadSet(benchmark::State& state) {
  const std::string text = merge_workload::Text(merge_workload::PreferenceSetLines());
  std::optional<TINIStringList> set;
  for (auto _ : state) {
    state.PauseTiming();
    set.reset();  // freeing the last load is left out of the timing
    state.ResumeTiming();
    set.emplace().SetText(text);
    benchmark::DoNotOptimize(set->Count());
  }
  if (set->Count() != merge_workload::kLines) state.SkipWithError("the set does not have the planned size");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadSet)->Unit(benchmark::kMicrosecond);

void BM_MergeOnly(benchmark::State& state) {
  const TINIStringList original = MakePreferenceSet(1);
  const std::vector<PackValue> pack = merge_workload::Pack();
  std::optional<TINIStringList> set;
  for (auto _ : state) {
    state.PauseTiming();
    set.emplace(original);  // the copy, and freeing the last one, are left out of the timing
    state.ResumeTiming();
    MergePack(*set, pack);
    state.PauseTiming();
    CheckWorkload(state, 1, original, *set);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MergeOnly)->Unit(benchmark::kMillisecond);

void BM_MergeAndSave(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const TINIStringList original = MakePreferenceSet(scale);
  const std::vector<PackValue> pack = merge_workload::Pack(scale);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ini-merge-benchmark-" + std::to_string(state.thread_index()));
  std::filesystem::create_directories(folder);
  const std::string target = platform::ToCorePath((folder / "Default.ini").string());
  std::optional<TINIStringList> set;
  for (auto _ : state) {
    state.PauseTiming();
    set.emplace(original);
    state.ResumeTiming();
    MergePack(*set, pack);
    if (!set->SaveToFile(target).ok()) state.SkipWithError("cannot save the set");
  }
  CheckWorkload(state, scale, original, *set);
  if (scale == 1) merge_workload::KeepOutput(platform::ToNativePath(target), "TINIStringList");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MergeAndSave)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
