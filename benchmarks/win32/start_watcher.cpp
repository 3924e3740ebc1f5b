// Measures how long window programs take from their start until their window shows:
// starts each with CreateProcess, polls FindWindow until a visible window of the given
// class belongs to it, waits until the program answers a message sent to it (so it is
// back in its message loop, the window painted), takes the time, and closes it with
// WM_CLOSE. The programs take turns, so that a change in the machine's load falls on all
// of them alike.
//
//   start_watcher RUNS CLASS PROGRAM FOLDER [CLASS PROGRAM FOLDER ...]
//
// Prints one JSON object per program: its median and every run in milliseconds. A first
// run of each, which pays for cold caches, is not counted.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPollMilliseconds = 1;
constexpr double kGiveUpSeconds = 60;
constexpr DWORD kExitWaitMilliseconds = 10000;
constexpr UINT kAnswerWaitMilliseconds = 10000;

struct Program {
  std::string window_class;
  std::string path;
  std::string folder;
  std::vector<double> runs;
};

double Seconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HWND VisibleWindowOf(const Program& program, DWORD process_id) {
  for (HWND window = FindWindowExA(nullptr, nullptr, program.window_class.c_str(), nullptr); window;
       window = FindWindowExA(nullptr, window, program.window_class.c_str(), nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process_id && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Milliseconds from CreateProcess until the window shows; negative when it never did.
double StartUntilShown(const Program& program) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command_line = "\"" + program.path + "\"";
  const double start = Seconds();
  if (!CreateProcessA(program.path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      program.folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", program.path.c_str(), GetLastError());
    return -1;
  }
  double shown = -1;
  for (;;) {
    if (HWND window = VisibleWindowOf(program, process.dwProcessId)) {
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerWaitMilliseconds, &answer);
      shown = (Seconds() - start) * 1000;
      PostMessageA(window, WM_CLOSE, 0, 0);
      break;
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "%s ended before its window showed\n", program.path.c_str());
      break;
    }
    if (Seconds() - start > kGiveUpSeconds) {
      std::fprintf(stderr, "%s showed no window of class %s\n", program.path.c_str(), program.window_class.c_str());
      break;
    }
    Sleep(kPollMilliseconds);
  }
  if (WaitForSingleObject(process.hProcess, kExitWaitMilliseconds) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return shown;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: start_watcher RUNS CLASS PROGRAM FOLDER [CLASS PROGRAM FOLDER ...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Program> programs;
  for (int i = 2; i + 2 < argc; i += 3) programs.push_back({argv[i], argv[i + 1], argv[i + 2], {}});
  for (Program& program : programs)
    if (StartUntilShown(program) < 0) return 1;  // the cold start, not counted
  for (int run = 0; run < runs; ++run) {
    for (Program& program : programs) {
      const double ms = StartUntilShown(program);
      if (ms < 0) return 1;
      program.runs.push_back(ms);
    }
  }
  for (const Program& program : programs) {
    std::printf("{\"class\": \"%s\", \"median_ms\": %.1f, \"runs_ms\": [", program.window_class.c_str(),
                Median(program.runs));
    for (size_t i = 0; i < program.runs.size(); ++i) std::printf("%s%.1f", i ? ", " : "", program.runs[i]);
    std::printf("]}\n");
  }
  return 0;
}
