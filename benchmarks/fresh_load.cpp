// The first load of a preference set in a fresh process, where every page the load touches
// is new to the process and costs a page fault. Run once per process by scripts/bench.sh:
//
//   fresh_load list FILE    loads FILE with TINIStringList
//   fresh_load split FILE   reads FILE and splits its lines into a reserved vector of views
//
// Prints one JSON object: the mode, the CPU time (user and system) and the minor page
// faults of the work alone, from getrusage before and after it.

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "formats/ini_string_list.h"
#include "platform/platform.h"

namespace {

struct Usage {
  double cpu_ms;
  long minor_faults;
};

Usage Now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt};
}

// The least a line list can do: the file's bytes, and a view of each line.
size_t SplitLines(const std::string& path) {
  auto text = platform::SystemPlatform().ReadFile(path);
  if (!text.ok()) return 0;
  std::vector<std::string_view> lines;
  lines.reserve(text::CountLines(text.value()));
  text::ForEachLine(text.value(), [&lines](std::string_view line) { lines.push_back(line); });
  return lines.size();
}

size_t LoadList(const std::string& path) {
  TINIStringList list;
  if (!list.LoadFromFile(path).ok()) return 0;
  return static_cast<size_t>(list.Count());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "list" && mode != "split") {
    std::fprintf(stderr, "usage: fresh_load list|split FILE\n");
    return 2;
  }
  const std::string path = platform::ToCorePath(argv[2]);
  const Usage before = Now();
  const size_t lines = mode == "list" ? LoadList(path) : SplitLines(path);
  const Usage after = Now();
  if (lines == 0) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  std::printf("{\"mode\": \"%s\", \"lines\": %zu, \"cpu_ms\": %.3f, \"minor_faults\": %ld}\n", mode.c_str(), lines,
              after.cpu_ms - before.cpu_ms, after.minor_faults - before.minor_faults);
  return 0;
}
