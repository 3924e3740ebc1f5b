// The running programs, as /proc shows them: each process's executable, taken by the file
// it is rather than by the path it was started under.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>

#include "platform/native_system.h"

namespace platform {

std::optional<std::string> NativeSystem::RunningImageOf(const std::string& program_path) {
  struct stat program {};
  if (::stat(ToNativePath(program_path).c_str(), &program) != 0) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
  if (!proc) return std::nullopt;
  while (const dirent* e = ::readdir(proc.get())) {
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    const std::string link = std::string("/proc/") + e->d_name + "/exe";
    struct stat image {};
    // Processes of other users, and those gone meanwhile, cannot be read: not ours to see.
    if (::stat(link.c_str(), &image) != 0 || image.st_dev != program.st_dev || image.st_ino != program.st_ino)
      continue;
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n > 0 ? ToCorePath(std::string_view(target, static_cast<size_t>(n))) : program_path;
  }
  return std::nullopt;
}

}  // namespace platform
