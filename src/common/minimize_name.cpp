#include "common/minimize_name.h"

#include <vector>

namespace paths {

namespace {

// A path taken apart as "C:" + "\" + "a\b\" + "name".
struct PathParts {
  std::string_view drive;
  bool rooted = false;
  std::vector<std::string_view> folders;
  std::string_view name;
};

PathParts Split(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  const size_t last = path.rfind('\\');
  if (last == std::string_view::npos) {
    parts.name = path;
    return parts;
  }
  parts.name = path.substr(last + 1);
  std::string_view dir = path.substr(0, last);  // without the separator before the name
  parts.rooted = path[0] == '\\';
  if (parts.rooted) dir.remove_prefix(1);
  if (last == 0) return parts;  // "\name": the root holds no folder
  while (true) {
    const size_t at = dir.find('\\');
    parts.folders.push_back(dir.substr(0, at));
    if (at == std::string_view::npos) break;
    dir.remove_prefix(at + 1);
  }
  return parts;
}

// The path with its first `cut` folders shown as one "...".
std::string WithFoldersCut(const PathParts& parts, size_t cut) {
  std::string s(parts.drive);
  if (parts.rooted) s += '\\';
  s += "...\\";
  for (size_t i = cut; i < parts.folders.size(); ++i) {
    s += parts.folders[i];
    s += '\\';
  }
  s += parts.name;
  return s;
}

}  // namespace

std::string MinimizeName(std::string_view path, int max_width, const TextWidthFn& text_width) {
  const auto fits = [&](const std::string& s) { return text_width(s) <= max_width; };
  std::string candidate(path);
  if (fits(candidate)) return candidate;

  const PathParts parts = Split(path);
  for (size_t cut = 1; cut <= parts.folders.size(); ++cut) {
    candidate = WithFoldersCut(parts, cut);
    if (fits(candidate)) return candidate;
  }
  // Without its drive the path still says that folders were left out; a bare drive root
  // ("C:\name") has nothing to stand for, so the name follows at once.
  if (!parts.folders.empty() && (!parts.drive.empty() || parts.rooted)) {
    candidate = "...\\" + std::string(parts.name);
    if (fits(candidate)) return candidate;
  }
  return std::string(parts.name);
}

}  // namespace paths
