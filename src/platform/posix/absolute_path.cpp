// Absolute paths on POSIX: realpath where the path exists, and by the names alone below
// that, so a folder an install is about to make gets the form it will have.

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/absolute_path.h"
#include "common/paths.h"
#include "platform/posix/posix_io.h"

namespace platform {

namespace {

std::string Joined(const std::vector<std::string>& parts, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) path += "/" + parts[i];
  return path.empty() ? "/" : path;
}

}  // namespace

Result<std::string> SystemAbsolutePath(const std::string& core_path) {
  std::string native = ToNativePath(core_path);
  if (native.empty() || native.front() != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
      return Status::Fail("Cannot resolve path " + posix::Quoted(core_path) + ". " + posix::Reason(errno));
    native = std::string(cwd) + "/" + native;
  }
  const std::vector<std::string> parts = paths::PathParts(ToCorePath(native));
  // The longest leading part that resolves; "/" always does.
  size_t resolved_count = parts.size();
  std::string base;
  for (;; --resolved_count) {
    char resolved[PATH_MAX];
    if (::realpath(Joined(parts, resolved_count).c_str(), resolved)) {
      base = resolved;
      break;
    }
    if (resolved_count == 0)
      return Status::Fail("Cannot resolve path " + posix::Quoted(core_path) + ". " + posix::Reason(errno));
  }
  std::vector<std::string> result = paths::PathParts(ToCorePath(base));
  for (size_t i = resolved_count; i < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    if (parts[i] != "..") {
      result.push_back(parts[i]);
    } else if (!result.empty()) {
      result.pop_back();
    }
  }
  return ToCorePath(Joined(result, result.size()));
}

}  // namespace platform
