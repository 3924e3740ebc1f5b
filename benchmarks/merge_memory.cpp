// The memory of the merge job (merge_workload.h) at one scale, as an install does it with
// TINIStringList: the set loaded from its file, the pack merged into it, the set saved.
// Run once per scale by scripts/bench.sh:
//
//   merge_memory FOLDER SCALE    FOLDER/set.ini as write_merge_workload wrote it
//
// Prints one JSON object: the scale, the bytes of the set's file, the heap the loaded set
// holds and the peak of the heap over the whole job, each from before the load.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/ini_string_list.h"
#include "heap_count.h"
#include "merge_workload.h"
#include "platform/platform.h"
#include "string_list_merge.h"

int main(int argc, char** argv) {
  const int scale = argc == 3 ? std::atoi(argv[2]) : 0;
  if (scale < 1) {
    std::fprintf(stderr, "usage: merge_memory FOLDER SCALE\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string set_path = platform::ToCorePath((folder / "set.ini").string());
  const std::string saved_path = platform::ToCorePath((folder / "merge-memory.ini").string());
  const auto pack = merge_workload::Pack(scale);
  std::error_code error;
  const auto set_bytes = std::filesystem::file_size(folder / "set.ini", error);
  if (error) {
    std::fprintf(stderr, "cannot read %s: %s\n", (folder / "set.ini").c_str(), error.message().c_str());
    return 1;
  }

  const size_t before = heap_count::StartPeak();
  size_t loaded = 0;
  {
    TINIStringList set;
    if (const core::Status read = set.LoadFromFile(set_path); !read.ok()) {
      std::fprintf(stderr, "%s\n", read.message().c_str());
      return 1;
    }
    loaded = heap_count::Live() - before;
    MergePack(set, pack);
    if (const core::Status saved = set.SaveToFile(saved_path); !saved.ok()) {
      std::fprintf(stderr, "%s\n", saved.message().c_str());
      return 1;
    }
  }
  const size_t peak = heap_count::Peak() - before;
  std::filesystem::remove(folder / "merge-memory.ini", error);
  std::printf("{\"scale\": %d, \"set_bytes\": %ju, \"loaded_heap_bytes\": %zu, \"peak_heap_bytes\": %zu}\n", scale,
              static_cast<uintmax_t>(set_bytes), loaded, peak);
  return 0;
}
