#pragma once
// Where a section's headers and keys stand in an INI list, so that reading or writing one
// key of a large section needs no scan of the list. A section's places are gathered on
// first use; the list then either moves them along with the lines it inserts and deletes,
// or forgets them all after an edit it does not follow.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/ini_line_store.h"

namespace ini {

class SectionPlaces {
 public:
  // Gathered in one pass over the lines.
  SectionPlaces(const LineStore& lines, std::string_view section);

  // The header of each occurrence of the section, in order; none when it is missing.
  const std::vector<int>& Headers() const { return headers_; }
  // Where a walk over the pairs of the first occurrence stops: the next header, a key line
  // whose key begins with "[" (which the walk takes for a header), or the end of the list.
  int WalkEnd() const { return walk_end_; }
  // The first key line with this key among the lines of every occurrence.
  std::optional<int> FirstKeyLine(std::string_view key) const;
  void SetFirstKeyLine(std::string_view key, int line);

  void Shift(int from, int delta);

 private:
  std::vector<int> headers_;
  int walk_end_ = 0;
  // Key to slot, slot to line: the lines sit in one array, so a shift is a single sweep.
  std::unordered_map<std::string, size_t> slot_of_key_;
  std::vector<int> key_lines_;
};

class SectionIndex {
 public:
  // The places of a section, gathered now unless they are known.
  SectionPlaces& Places(const LineStore& lines, std::string_view section);
  // Lines were inserted (delta > 0) at `from`, or deleted (delta < 0) from `from` on, and
  // none of them held a place: every place at or after `from` moves by delta.
  void Shift(int from, int delta);
  void Forget() {
    if (!sections_.empty()) sections_.clear();
  }

 private:
  // By section name in capitals: names that differ in the case of a-z name one section.
  std::unordered_map<std::string, SectionPlaces> sections_;
};

}  // namespace ini
