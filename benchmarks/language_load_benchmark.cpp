// Loading a large language file: the unscramble pass alone, the whole load from memory
// and from a file, against a plain memcpy of the same size. The load also reports its
// peak heap use as a multiple of the file size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "formats/language_file.h"
#include "heap_count.h"
#include "platform/platform.h"

namespace {

constexpr size_t kTargetSize = 5u << 20;

// About 25,000 items of a database IDE's forms and messages, scrambled as packs ship them.
const std::string& ScrambledFile() {
  // Built once, on first use. The size is checked between items, so the text ends with a whole
  // item, at or slightly above 5 MiB.
  static const std::string bytes = [] {
    std::string text =
        ":Deutsch\r\n:by the benchmark\r\n:1031\r\n:1\r\n:\r\n:\r\n:\r\n:\r\n:\r\n:\r\n"
        ":Generated file\r\n: [SETTINGS] \r\n:DecimalSeparator=,\r\n\r\n";
    for (int n = 0; text.size() < kTargetSize; ++n) {
      const std::string id = std::to_string(n);
      const bool two_lines = n % 5 == 0;
      // Every fifth item has a second translated line and a different header; both follow
      // two_lines, so that they stay matched.
      text += two_lines ? "||0100010100010000020000\r\n" : "||0100010100010000010000\r\n";
      text += "DataModuleForm" + std::to_string(n % 97) + "\r\n";
      text += "ToolsMenu.SessionPopup.RefreshItem" + id + "\r\n";
      text += n % 3 == 0 ? "Message\r\n" : "Caption\r\n";
      text += "Refresh the object list of session " + id + " and show it\r\n";
      text += "Objektliste der Sitzung " + id + " aktualisieren und anzeigen\r\n";
      if (two_lines) text += "Die Liste wird danach neu sortiert.\r\n";
    }
    ApplyKeyStream(text.data(), text.size());
    return text;
  }();
  return bytes;
}

// All four benchmarks count the scrambled size per run, so their rates compare directly.
void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ScrambledFile().size()));
}

void BM_Memcpy(benchmark::State& state) {
  const std::string& source = ScrambledFile();
  std::string target(source.size(), '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    // Nothing reads the target, so without these two calls the compiler could drop the copy.
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Unscramble(benchmark::State& state) {
  std::string bytes = ScrambledFile();
  for (auto _ : state) {
    // Works in place on what the run before left, so no copy enters the timing.
    ApplyKeyStream(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMillisecond);

// Setting up the bytes and freeing the loaded file are left out of the timing.
void BM_LoadFromBuffer(benchmark::State& state) {
  std::string bytes;
  std::optional<TLanguageFile> file;
  for (auto _ : state) {
    state.PauseTiming();
    file.reset();
    // The load takes the bytes by move, so every run needs a fresh copy.
    bytes = ScrambledFile();
    state.ResumeTiming();
    file.emplace().LoadFromBuffer(std::move(bytes), /*scrambled=*/true);
    benchmark::DoNotOptimize(file->Count());
  }
  state.counters["items"] = file->Count();
  SetBytes(state);
}
BENCHMARK(BM_LoadFromBuffer)->Unit(benchmark::kMillisecond);

void BM_LoadFromFile(benchmark::State& state) {
  const std::filesystem::path native = std::filesystem::temp_directory_path() / "language-load-benchmark.lang";
  std::ofstream(native, std::ios::binary).write(ScrambledFile().data(), static_cast<std::streamsize>(ScrambledFile().size()));
  const std::string path = platform::ToCorePath(native.string());
  size_t peak = 0;
  std::optional<TLanguageFile> file;
  for (auto _ : state) {
    state.PauseTiming();
    file.reset();
    const size_t before = heap_count::StartPeak();
    state.ResumeTiming();
    if (!file.emplace().LoadFromFile(path)) state.SkipWithError("cannot read the benchmark file");
    peak = std::max(peak, heap_count::Peak() - before);
  }
  std::filesystem::remove(native);
  state.counters["peak_heap_x_file"] = static_cast<double>(peak) / static_cast<double>(ScrambledFile().size());
  SetBytes(state);
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
