#include "common/paths.h"

#include <algorithm>

namespace paths {

namespace {

constexpr size_t kShortStringMax = 255;

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\:"); }

}  // namespace

std::string AddBackslash(std::string_view path) {
  std::string r(path.substr(0, kShortStringMax));
  if (!r.empty() && r.back() != '\\') {
    r += '\\';
    // At 255 characters the new backslash is the 256th and is cut off again.
    r.resize(std::min(r.size(), kShortStringMax));
  }
  return r;
}

std::string RemoveBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

std::string_view FolderPart(std::string_view path) {
  const size_t at = LastSeparator(path);
  return at == std::string_view::npos ? std::string_view() : path.substr(0, at + 1);
}

std::string ExtractFilePath(std::string_view path) { return std::string(FolderPart(path)); }

std::string ExtractFileName(std::string_view path) {
  const size_t at = LastSeparator(path);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string ExtractFileExt(std::string_view path) {
  // Looking for separators too keeps a dot in a folder name from counting: "C:\a.b\c" stops at the
  // last backslash and has no extension.
  const size_t at = path.find_last_of(".\\:");
  if (at == std::string_view::npos || path[at] != '.') return std::string();
  return std::string(path.substr(at));
}

std::string Join(std::string_view folder, std::string_view name) {
  return AddBackslash(folder) + std::string(name);
}

bool JoinKeepsFolder(std::string_view folder) {
  const std::string joined = AddBackslash(folder);
  return joined.starts_with(folder) && (joined.empty() || joined.back() == '\\');
}

std::vector<std::string> PathParts(std::string_view rest) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    // Without a further backslash the end is the size, so start then passes it and the loop ends.
    const size_t end = std::min(rest.find('\\', start), rest.size());
    if (end > start) parts.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace paths
