/*
 * Indexes the file steps of a record by upper-cased path, so that both queries can look a path up
 * whatever its case and then filter its writes by entry number.
 */
#include "install/record/written_files.h"

#include <algorithm>
#include <variant>

#include "common/text.h"
#include "install/record/content_hash.h"

void WrittenFiles::Add(int number, const RecordedFile& file) {
  // Repeated writes of one path are all kept, since a query with a lower `before` may need an
  // older one.
  by_path_[text::UpperCase(file.path)].push_back({number, file.size, file.hash});
}

void WrittenFiles::AddAll(const std::vector<RecordEntry>& entries) {
  for (const RecordEntry& entry : entries)
    if (const auto* file = std::get_if<RecordedFile>(&entry.step)) Add(entry.number, *file);
}

bool WrittenFiles::WroteBefore(const std::string& path, std::string_view bytes, int before) const {
  const auto found = by_path_.find(text::UpperCase(path));
  if (found == by_path_.end()) return false;
  const uint64_t hash = ContentHash(bytes);
  // Any earlier write may match, not just the latest: with writes 3 and 5, `before` 5 tests only
  // 3.
  return std::ranges::any_of(found->second, [&](const Written& w) {
    return w.number < before && w.size == bytes.size() && w.hash == hash;
  });
}

bool WrittenFiles::WroteAnyBefore(const std::string& path, int before) const {
  const auto found = by_path_.find(text::UpperCase(path));
  return found != by_path_.end() &&
         std::ranges::any_of(found->second, [&](const Written& w) { return w.number < before; });
}
