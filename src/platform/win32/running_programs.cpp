// The running programs, from a snapshot of the process list.

#include <windows.h>
#include <tlhelp32.h>

#include "platform/platform.h"
#include "platform/win32/scoped_handles.h"

namespace platform {

std::vector<std::string> RunningProgramPaths() {
  std::vector<std::string> paths;
  win32::ScopedFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return paths;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
    // The limited right is what a process of another user still grants; a process that
    // refuses even that (a protected one) cannot be Morvane.
    win32::ScopedFile process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    if (!process.valid()) continue;
    char image[MAX_PATH * 4];
    DWORD size = sizeof image;
    if (::QueryFullProcessImageNameA(process.get(), 0, image, &size)) paths.emplace_back(image, size);
  }
  return paths;
}

}  // namespace platform
