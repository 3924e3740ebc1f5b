// The peer of ini_merge_benchmark: the same merge job, at the same scales, done by
// SimpleIni, a map of sections and keys (which keeps comments above a key or section but
// not every line, so it has less to keep than the line list).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// 8-bit mode: texts stay as bytes, as in the line list (the default converts through ICU).
// The Debian header compiles its template code only where it is asked to.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "merge_workload.h"

namespace {

using merge_workload::PackValue;

void Merge(CSimpleIniA& set, const std::vector<PackValue>& pack) {
  for (const PackValue& p : pack) {
    const char* old_value = set.GetValue(merge_workload::kSection, p.key.c_str(), "");
    if (old_value[0] == '\0') set.SetValue(merge_workload::kSection, p.key.c_str(), p.value.c_str());
  }
}

void BM_SimpleIniMergeAndSave(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::string text = merge_workload::Text(merge_workload::PreferenceSetLines(scale));
  const std::vector<PackValue> pack = merge_workload::Pack(scale);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("simpleini-merge-benchmark-" + std::to_string(state.thread_index()));
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "Default.ini").string();
  std::unique_ptr<CSimpleIniA> set;
  for (auto _ : state) {
    state.PauseTiming();
    set = std::make_unique<CSimpleIniA>();  // loading, and freeing the last one, are left out of the timing
    if (set->LoadData(text) < 0) state.SkipWithError("SimpleIni cannot read the set");
    state.ResumeTiming();
    Merge(*set, pack);
    if (set->SaveFile(target.c_str()) < 0) state.SkipWithError("SimpleIni cannot save the set");
  }
  if (scale == 1) merge_workload::KeepOutput(target, "SimpleIni");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SimpleIniMergeAndSave)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
