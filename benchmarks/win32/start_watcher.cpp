// Measures how long programs take from their start until their window shows, or until
// they end: starts each command line with CreateProcess in its folder and waits for what
// UNTIL names, then takes the time.
//   CLASS        a visible window of that class belongs to the program, neither it nor
//                any visible window inside it waits to be painted, and it answers a
//                message sent to it (so it is back in its message loop); the program is
//                then closed with WM_CLOSE
//   CLASS/CHILD  the same, once that window also has a visible child window of class
//                CHILD (a wizard whose page is a dialog of its own inside the frame)
//   exit         the program ended, with exit code 0
// A {run} in COMMAND stands for the run's number (0 for the first, uncounted one), so that
// each run can be given a folder of its own, as a fresh install needs.
// The programs take turns, so that a change in the machine's load falls on all of them
// alike.
//
//   start_watcher RUNS LABEL UNTIL COMMAND FOLDER [LABEL UNTIL COMMAND FOLDER ...]
//
// Prints one JSON object per program: its label, median and every run in milliseconds. A
// first run of each, which pays for cold caches, is not counted.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPollMilliseconds = 1;
constexpr double kGiveUpSeconds = 60;
// A wizard asked to close asks in turn whether to leave the setup: nobody answers, and the
// watcher ends it after this wait.
constexpr DWORD kExitWaitMilliseconds = 2000;
constexpr UINT kAnswerWaitMilliseconds = 10000;

struct Program {
  std::string label;
  std::string window_class;  // empty: wait for the end
  std::string child_class;   // empty: any window of window_class
  std::string command_line;
  std::string folder;
  std::vector<double> runs;
};

Program ParseProgram(char** args) {
  Program program{args[0], "", "", args[2], args[3], {}};
  const std::string until = args[1];
  if (until == "exit") return program;
  const size_t slash = until.find('/');
  program.window_class = until.substr(0, slash);
  if (slash != std::string::npos) program.child_class = until.substr(slash + 1);
  return program;
}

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
    if (owner != process_id || !IsWindowVisible(window)) continue;
    if (program.child_class.empty()) return window;
    for (HWND child = FindWindowExA(window, nullptr, program.child_class.c_str(), nullptr); child;
         child = FindWindowExA(window, child, program.child_class.c_str(), nullptr))
      if (IsWindowVisible(child)) return window;
  }
  return nullptr;
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM found) {
  if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// A program answers a message sent to it before it paints: WM_PAINT comes only once its
// queue is empty. One that paints before its message loop (UpdateWindow) would otherwise
// be timed with its painting, one that leaves it to WM_PAINT without.
bool Painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool found = false;
  EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&found));
  return !found;
}

// Milliseconds from `start` until the program ended with exit code 0; negative otherwise.
double UntilEnded(const Program& program, HANDLE process, double start) {
  if (WaitForSingleObject(process, static_cast<DWORD>(kGiveUpSeconds * 1000)) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "%s did not end\n", program.label.c_str());
    return -1;
  }
  const double ended = (Seconds() - start) * 1000;
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  if (code == 0) return ended;
  std::fprintf(stderr, "%s ended with exit code %lu\n", program.label.c_str(), code);
  return -1;
}

// Milliseconds from `start` until the program's window shows painted; negative when it
// never did.
double UntilShown(const Program& program, const PROCESS_INFORMATION& process, double start) {
  for (;;) {
    if (HWND window = VisibleWindowOf(program, process.dwProcessId); window && Painted(window)) {
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerWaitMilliseconds, &answer);
      const double shown = (Seconds() - start) * 1000;
      PostMessageA(window, WM_CLOSE, 0, 0);
      return shown;
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "%s ended before its window showed\n", program.label.c_str());
      return -1;
    }
    if (Seconds() - start > kGiveUpSeconds) {
      std::fprintf(stderr, "%s showed no painted window of class %s\n", program.label.c_str(),
                   program.window_class.c_str());
      return -1;
    }
    Sleep(kPollMilliseconds);
  }
}

// Milliseconds from CreateProcess until what the program waits for; negative when it did
// not happen.
double StartUntilShown(const Program& program, int run, HANDLE nul) {
  // What a console program prints goes nowhere: not into this program's figures.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  std::string command_line = program.command_line;
  for (size_t at = command_line.find("{run}"); at != std::string::npos; at = command_line.find("{run}", at))
    command_line.replace(at, 5, std::to_string(run));
  const double start = Seconds();
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, program.folder.c_str(),
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", program.command_line.c_str(), GetLastError());
    return -1;
  }
  const double shown = program.window_class.empty() ? UntilEnded(program, process.hProcess, start)
                                                    : UntilShown(program, process, start);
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
  if (argc < 6 || (argc - 2) % 4 != 0) {
    std::fprintf(stderr, "usage: start_watcher RUNS LABEL UNTIL COMMAND FOLDER [LABEL UNTIL COMMAND FOLDER ...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Program> programs;
  for (int i = 2; i + 3 < argc; i += 4) programs.push_back(ParseProgram(argv + i));
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, nullptr);
  for (Program& program : programs)
    if (StartUntilShown(program, 0, nul) < 0) return 1;  // the cold start, not counted
  for (int run = 0; run < runs; ++run) {
    for (Program& program : programs) {
      const double ms = StartUntilShown(program, run + 1, nul);
      if (ms < 0) return 1;
      program.runs.push_back(ms);
    }
  }
  for (const Program& program : programs) {
    std::printf("{\"label\": \"%s\", \"median_ms\": %.1f, \"runs_ms\": [", program.label.c_str(),
                Median(program.runs));
    for (size_t i = 0; i < program.runs.size(); ++i) std::printf("%s%.1f", i ? ", " : "", program.runs[i]);
    std::printf("]}\n");
  }
  return 0;
}
