#pragma once
// The lines of an INI list, and the index of where its sections and keys stand among them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/text.h"
#include "formats/ini_line_slot.h"

namespace ini {

// --- the lines ---

// The lines of an INI list, in order, held with a gap where the last insert or delete
// happened. A merge adds one key after another below the same header: with the gap there,
// each insert moves no other line, where a plain vector would move every line after it.
//
// Loaded lines stay where they are in the loaded text and are only viewed; a line that is
// inserted later holds its own copy. A load of a large set thus costs no allocation per
// line, and neither does its release.
class LineStore {
 public:
  int Count() const { return static_cast<int>(slots_.size() - GapSize()); }
  std::string_view operator[](int index) const { return slots_[Slot(index)].View(text_begin_); }
  // The line and the CR LF after it where the loaded text holds them so; empty for a line
  // inserted later and for one the text ends with or follows by another break.
  std::string_view WithBreak(int index) const {
    const LineSlot& slot = slots_[Slot(index)];
    if (!slot.InText()) return {};
    const std::string_view line = slot.View(text_begin_);
    const char* after = line.data() + line.size();
    if (text_begin_ + loaded_->text.size() - after < 2 || after[0] != '\r' || after[1] != '\n') return {};
    return {line.data(), line.size() + text::CRLF.size()};
  }

  // Replaces every line with those of a text (CR LF, CR or LF); the store keeps the text.
  void Assign(std::string text);
  // The header lines (IsHeaderLine) in order, noted as the text was split, while the lines
  // are still those of the text; nullptr once a line was inserted or erased. The section
  // index then finds a section without reading every line of the others.
  const std::vector<int>* LoadedHeaders() const { return headers_known_ ? &loaded_->headers : nullptr; }
  // index may be Count (an append).
  void Insert(int index, std::string_view line);
  // Removes the lines first..last-1.
  void Erase(int first, int last);
  void Clear();
  std::vector<std::string> Copy() const;

 private:
  size_t GapSize() const { return gap_end_ - gap_begin_; }
  size_t Slot(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < gap_begin_ ? i : i + GapSize();
  }
  void MoveGapTo(size_t index);
  void ForgetHeaders() { headers_known_ = false; }
  void Grow();

  // The text loaded last, and its header lines. Held apart from the store, so that a
  // moved store's lines still stand in it (a short string would move its characters
  // along); a copy shares it.
  struct Loaded {
    std::string text;
    std::vector<int> headers;
  };
  std::shared_ptr<const Loaded> loaded_;
  const char* text_begin_ = nullptr;  // of loaded_, which moves and copies leave in place
  std::vector<LineSlot> slots_;  // lines, with empty slots in the gap
  size_t gap_begin_ = 0;
  size_t gap_end_ = 0;
  bool headers_known_ = false;  // loaded_'s headers are those of the lines
};

// --- the section index ---
//
// Where a section's headers and keys stand in an INI list, so that reading or writing one
// key of a large section needs no scan of the list. A section's places are gathered on
// first use; the list then either moves them along with the lines it inserts and deletes,
// or forgets them all after an edit it does not follow.

// The keys of a section with a number each, for the section index: an open-addressed
// table of 32-bit positions, each a tag of the key's hash over 1 + the key's number. A
// merge looks up every key of a pack in every set; here a lookup is one hash and one probe
// of a small array, and a key is read only where a tag matches. The table keeps no keys:
// a number stands for a key line of the list, whose key the caller reads (Keys), so a
// large set's index is 4 bytes a position and not a copy of every key.
class KeySlots {
 public:
  // The key that a number stands for; asked only for numbers the table holds.
  class Keys {
   public:
    virtual std::string_view Of(size_t number) const = 0;

   protected:
    ~Keys() = default;
  };

  static size_t Hash(std::string_view key);

  // Keeps keys given by their hashes into an empty table, key k with number k; keys
  // reads key k. Of equal keys the last one given is kept; returns the numbers of the keys
  // kept that were given more than once. The table is sized for them and an eighth more,
  // which a merge adds, and filled in the order of its own positions, not of the keys: in
  // a large set each key would otherwise cost a miss of the cache.
  std::vector<size_t> AddAll(const std::vector<size_t>& hashes, const Keys& keys);
  // The number kept for a key, if any.
  std::optional<size_t> Find(std::string_view key, const Keys& keys) const;
  // Keeps the key with this number, in place of any number it had.
  void Set(std::string_view key, size_t number, const Keys& keys);
  // Forgets a key, so that its number may stand for another key's line from now on.
  void Erase(std::string_view key, const Keys& keys);

 private:
  static constexpr uint32_t kEmpty = 0;
  // A forgotten key's position, which a probe passes over: 1 + a number fills the low bits
  // only up to half the positions, so all ones there is no number.
  static constexpr uint32_t kErased = ~uint32_t{0};
  static bool IsKey(uint32_t held) { return held != kEmpty && held != kErased; }
  // The tag takes the bits of the upper half of the hash that 1 + a number leaves free.
  uint32_t Tag(size_t hash) const { return static_cast<uint32_t>(uint64_t{hash} >> 32) & tag_mask_; }
  uint32_t Held(size_t hash, size_t number) const { return Tag(hash) | static_cast<uint32_t>(number + 1); }
  size_t NumberHeld(uint32_t held) const { return (held & ~tag_mask_) - 1; }
  // The table position of a key, or of the position where it would go.
  size_t Probe(std::string_view key, size_t hash, const Keys& keys) const;
  // A new table for positions positions, with every key kept placed anew.
  void Rebuild(size_t positions, const Keys& keys);

  // kEmpty, kErased or Held(the key's hash, its number); a power of two of them, at most
  // half of them not empty, and every number below half their count.
  std::vector<uint32_t> table_;
  uint32_t tag_mask_ = 0;
  size_t used_ = 0;  // positions not empty
  size_t keys_ = 0;  // positions that hold a key
};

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
  // The first key line with this key among the lines of every occurrence; lines are those
  // the places were gathered from, with every change since followed.
  std::optional<int> FirstKeyLine(const LineStore& lines, std::string_view key) const;
  // For a key line that now stands above every key line of the section (directly below
  // its first header).
  void SetFirstKeyLine(const LineStore& lines, std::string_view key, int line);
  // For a key whose first key line is about to be deleted, while it still stands: forgets
  // the key if that is its only key line; false, and nothing forgotten, if the key has
  // more than one in the section.
  bool DropSingle(const LineStore& lines, std::string_view key);

  // As SectionIndex::Shift; line_count is the number of lines after the change.
  void Shift(int from, int delta, int line_count);

 private:
  std::vector<int> headers_;
  int walk_end_ = 0;
  // A key's first key line is kept as the number of lines from it to the end of the list,
  // which an insert or delete changes only for the lines above it. Slots run from the
  // lowest line up, so those lines are the last slots: a merge that adds its keys below
  // the header changes none. Every key line of the section takes a slot when gathered, and
  // a key moved up takes a new one; a later line of a key and the old line of a moved key
  // keep theirs unused.
  KeySlots slot_of_key_;
  std::vector<int> lines_below_;  // ascending
  enum SlotState : uint8_t { kOnce = 0, kTwice = 1 };
  std::vector<SlotState> slot_state_;  // by slot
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
  // The places of a section if they are known; nullptr, and nothing gathered, if not.
  const SectionPlaces* Known(std::string_view section);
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
