/*
 * Joins a path below a folder to its root, and splits such a path into parts.
 */
#include "platform/path_below.h"

#include <algorithm>

#include "common/paths.h"
#include "platform/platform.h"

namespace platform {

std::string PathBelow::Full() const { return paths::Join(root, rest); }

std::vector<std::string> PathParts(std::string_view rest) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    // Without a further separator, end is the size. Two separators between "a" and "b" leave an
    // empty part, which is skipped.
    const size_t end = std::min(rest.find('\\', start), rest.size());
    if (end > start) parts.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace platform
