// The running programs, as /proc shows them: each process's executable link.

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <memory>

#include "platform/platform.h"

namespace platform {

std::vector<std::string> RunningProgramPaths() {
  std::vector<std::string> paths;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
  if (!proc) return paths;
  while (const dirent* e = ::readdir(proc.get())) {
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    char target[4096];
    const std::string link = std::string("/proc/") + e->d_name + "/exe";
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    // Processes of other users, and those gone meanwhile, cannot be read: not ours to see.
    if (n > 0) paths.push_back(ToCorePath(std::string_view(target, static_cast<size_t>(n))));
  }
  return paths;
}

}  // namespace platform
