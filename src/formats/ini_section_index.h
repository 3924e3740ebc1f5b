#pragma once
// Where a section's headers and keys stand in an INI list, so that reading or writing one
// key of a large section needs no scan of the list. A section's places are gathered on
// first use; the list then either moves them along with the lines it inserts and deletes,
// or forgets them all after an edit it does not follow.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/text.h"
#include "formats/ini_key_slots.h"
#include "formats/ini_line_store.h"

namespace ini {

// Section names that differ in the case of a-z only name one section.
struct SectionNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const;
};
struct SectionNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return text::EqualsIgnoreCase(a, b); }
};

class SectionPlaces {
 public:
  // Gathered in one pass over the lines.
  SectionPlaces(const LineStore& lines, std::string_view section);

  // The header of each occurrence of the section, in order; none when it is missing.
  const std::vector<int>& Headers() const { return headers_; }
  // Where a walk over the pairs of the first occurrence stops: the next header, a key line
  // whose key begins with "[" (which the walk takes for a header), or the end of the list.
  int WalkEnd() const { return walk_end_; }
  // The first key line with this key among the lines of every occurrence; line_count is
  // the number of lines of the list.
  std::optional<int> FirstKeyLine(std::string_view key, int line_count) const;
  // For a key line that now stands above every key line of the section (directly below
  // its first header).
  void SetFirstKeyLine(std::string_view key, int line, int line_count);

  // As SectionIndex::Shift; line_count is the number of lines after the change.
  void Shift(int from, int delta, int line_count);

 private:
  std::vector<int> headers_;
  int walk_end_ = 0;
  // A key's first key line is kept as the number of lines from it to the end of the list,
  // which an insert or delete changes only for the lines above it. Slots run from the
  // lowest line up, so those lines are the last slots: a merge that adds its keys below
  // the header changes none. A key moved up takes a new slot; its old one lingers unused.
  KeySlots slot_of_key_;
  std::vector<int> lines_below_;  // ascending
};

class SectionIndex {
 public:
  SectionIndex() = default;
  // A copy or move takes the places but not the last section asked for, which points
  // into the places of the index it came from.
  SectionIndex(const SectionIndex& other) : sections_(other.sections_) {}
  SectionIndex(SectionIndex&& other) noexcept : sections_(std::move(other.sections_)) { other.last_ = nullptr; }
  SectionIndex& operator=(SectionIndex other) noexcept {
    sections_.swap(other.sections_);
    last_ = nullptr;
    return *this;
  }

  // The places of a section, gathered now unless they are known.
  SectionPlaces& Places(const LineStore& lines, std::string_view section);
  // Lines were inserted (delta > 0) at `from`, or deleted (delta < 0) from `from` on, and
  // none of them held a place: every place at or after `from` moves by delta. line_count
  // is the number of lines after the change.
  void Shift(int from, int delta, int line_count);
  void Forget() {
    last_ = nullptr;
    if (!sections_.empty()) sections_.clear();
  }

 private:
  using Sections = std::unordered_map<std::string, SectionPlaces, SectionNameHash, SectionNameEqual>;

  // By section name as first asked for.
  Sections sections_;
  // The section asked for last: a merge asks for the same one for every key, and a name
  // compared as it stands costs less than one hashed without letter case. Entries of the
  // map stay where they are until it is cleared.
  Sections::value_type* last_ = nullptr;
};

}  // namespace ini
