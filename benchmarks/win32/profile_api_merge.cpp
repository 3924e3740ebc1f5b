// The peer of ini_merge_benchmark on Windows: the same merge job (merge_workload.h) done
// with the system's profile API, GetPrivateProfileStringA and WritePrivateProfileStringA,
// which save the file themselves. It is slow, so it runs the job once.
//
// Prints one JSON object: the wall and CPU time of the job in milliseconds.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "merge_workload.h"

namespace {

double Milliseconds(const FILETIME& time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return static_cast<double>(ticks.QuadPart) / 10000.0;  // 100 ns ticks
}

double ProcessCpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Milliseconds(kernel) + Milliseconds(user);
}

double WallMilliseconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
  char folder[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, folder)) return 1;
  const std::string path = std::string(folder) + "profile-api-merge.ini";
  std::ofstream(path, std::ios::binary) << merge_workload::Text(merge_workload::PreferenceSetLines());

  const double wall_start = WallMilliseconds();
  const double cpu_start = ProcessCpuMilliseconds();
  int written = 0;
  for (const merge_workload::PackValue& p : merge_workload::Pack()) {
    char value[4096];
    GetPrivateProfileStringA(merge_workload::kSection, p.key.c_str(), "", value, sizeof value, path.c_str());
    if (value[0] != '\0') continue;
    if (!WritePrivateProfileStringA(merge_workload::kSection, p.key.c_str(), p.value.c_str(), path.c_str())) return 1;
    ++written;
  }
  const double cpu = ProcessCpuMilliseconds() - cpu_start;
  const double wall = WallMilliseconds() - wall_start;
  DeleteFileA(path.c_str());
  if (written != merge_workload::kPackKeys / 2) {
    std::fprintf(stderr, "the profile API wrote %d keys, not %d\n", written, merge_workload::kPackKeys / 2);
    return 1;
  }
  std::printf("{\"wall_ms\": %.1f, \"cpu_ms\": %.1f}\n", wall, cpu);
  return 0;
}
