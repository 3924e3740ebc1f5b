#include "formats/ini_line_store.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>

#include "common/text.h"
#include "formats/ini_grammar.h"

namespace ini {

namespace {

constexpr size_t kFirstCapacity = 16;   // lines
constexpr size_t kFirstPositions = 64;  // key table positions

// The room left after loaded lines: a merge adds the keys of a pack, a small share of a
// large set, and with this room a set of a few thousand lines or more takes them without
// a new array.
size_t LoadGap(size_t lines) { return std::max(kFirstCapacity, lines / 8); }

}  // namespace

void LineStore::MoveGapTo(size_t index) {
  const auto at = [this](size_t slot) { return slots_.begin() + static_cast<std::ptrdiff_t>(slot); };
  if (GapSize() == 0) {
    gap_end_ = index;  // no line moves: each would only take its own place again
  } else if (index < gap_begin_) {
    std::move_backward(at(index), at(gap_begin_), at(gap_end_));
    gap_end_ -= gap_begin_ - index;
  } else if (index > gap_begin_) {
    std::move(at(gap_end_), at(gap_end_ + index - gap_begin_), at(gap_begin_));
    gap_end_ += index - gap_begin_;
  }
  gap_begin_ = index;
}

// Doubles the room, with the gap after the lines, so appends stay cheap too.
void LineStore::Grow() {
  const size_t count = static_cast<size_t>(Count());
  MoveGapTo(count);
  slots_.resize(std::max(kFirstCapacity, 2 * slots_.size()));
  gap_end_ = slots_.size();
}

void LineStore::Assign(std::string text) {
  Clear();
  auto loaded = std::make_shared<Loaded>();
  loaded->text = std::move(text);
  // Counted first, so the slots are allocated once at their size: growing by doubling
  // would touch about twice the memory, each page of it a fault in a fresh process.
  const size_t count = text::CountLines(loaded->text);
  slots_.reserve(count + LoadGap(count));
  text_begin_ = loaded->text.data();
  text::ForEachLine(loaded->text, [this, &loaded](std::string_view line) {
    if (IsHeaderLine(line)) loaded->headers.push_back(static_cast<int>(slots_.size()));
    slots_.push_back(LineSlot::OfText(static_cast<size_t>(line.data() - text_begin_), line));
  });
  loaded_ = std::move(loaded);
  headers_known_ = true;
  gap_begin_ = slots_.size();
  slots_.resize(slots_.capacity());
  gap_end_ = slots_.size();
}

void LineStore::Insert(int index, std::string_view line) {
  ForgetHeaders();
  MoveGapTo(static_cast<size_t>(index));
  if (GapSize() == 0) {
    Grow();
    MoveGapTo(static_cast<size_t>(index));
  }
  slots_[gap_begin_++] = LineSlot::Owning(line);
}

void LineStore::Erase(int first, int last) {
  ForgetHeaders();
  MoveGapTo(static_cast<size_t>(first));
  const size_t end = gap_end_ + static_cast<size_t>(last - first);
  // Freed at once: a deleted line keeps no memory in the gap.
  for (size_t slot = gap_end_; slot < end; ++slot) slots_[slot] = LineSlot();
  gap_end_ = end;
}

void LineStore::Clear() {
  slots_.clear();
  loaded_.reset();
  text_begin_ = nullptr;
  gap_begin_ = gap_end_ = 0;
  ForgetHeaders();
}

std::vector<std::string> LineStore::Copy() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) lines.emplace_back((*this)[i]);
  return lines;
}

size_t KeySlots::Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

// Linear probing over a power-of-two table that is at most half full, so a walk ends soon.
// A key not kept gets the first erased position passed, where Set may put it.
size_t KeySlots::Probe(std::string_view key, size_t hash, const Keys& keys) const {
  const size_t mask = table_.size() - 1;
  const uint32_t tag = Tag(hash);
  size_t erased = table_.size();
  for (size_t position = hash & mask;; position = (position + 1) & mask) {
    const uint32_t held = table_[position];
    if (held == kEmpty) return erased < table_.size() ? erased : position;
    if (held == kErased) {
      if (erased == table_.size()) erased = position;
      continue;
    }
    if ((held & tag_mask_) == tag && keys.Of(NumberHeld(held)) == key) return position;
  }
}

std::optional<size_t> KeySlots::Find(std::string_view key, const Keys& keys) const {
  if (keys_ == 0) return std::nullopt;
  const uint32_t held = table_[Probe(key, Hash(key), keys)];
  if (!IsKey(held)) return std::nullopt;
  return NumberHeld(held);
}

std::vector<size_t> KeySlots::AddAll(const std::vector<size_t>& hashes, const Keys& keys) {
  const size_t n = hashes.size();
  size_t positions = kFirstPositions;
  while (positions < 2 * (n + n / 8)) positions *= 2;
  Rebuild(positions, keys);
  const size_t mask = positions - 1;
  // The keys by the block of positions they start at, the last given first within a
  // block, so that of equal keys the last is placed first. A block is 1 KiB of positions:
  // the keys of one are placed within it, and the blocks are few enough for the sort to
  // write to each in turn without missing the cache.
  const int shift = std::min(8, std::countr_zero(positions));
  std::vector<uint32_t> block_start((positions >> shift) + 1, 0);
  for (const size_t hash : hashes) ++block_start[((hash & mask) >> shift) + 1];
  for (size_t b = 1; b < block_start.size(); ++b) block_start[b] += block_start[b - 1];
  // Each as its first position over what that position is to hold, so that the keys are
  // placed without reading their hashes, which lie in the order of the keys, again.
  std::vector<uint64_t> order(n);
  for (size_t k = n; k-- > 0;) {
    const size_t home = hashes[k] & mask;
    order[block_start[home >> shift]++] = (uint64_t{home} << 32) | Held(hashes[k], k);
  }
  std::vector<size_t> twice;
  for (const uint64_t key : order) {
    const auto placed = static_cast<uint32_t>(key);
    for (size_t position = key >> 32;; position = (position + 1) & mask) {
      const uint32_t held = table_[position];
      if (held == kEmpty) {
        table_[position] = placed;
        ++keys_;
        break;
      }
      if ((held & tag_mask_) != (placed & tag_mask_)) continue;
      const size_t other = NumberHeld(held);
      const size_t k = NumberHeld(placed);
      if (hashes[other] == hashes[k] && keys.Of(other) == keys.Of(k)) {
        twice.push_back(other);
        break;
      }
    }
  }
  used_ = keys_;
  return twice;
}

void KeySlots::Set(std::string_view key, size_t number, const Keys& keys) {
  // Erased positions count as used: a table full of them would leave a probe no end.
  if (2 * (std::max(used_, number) + 1) > table_.size()) {
    size_t positions = kFirstPositions;
    while (positions < 2 * (std::max(keys_, number) + 1)) positions *= 2;
    Rebuild(positions, keys);
  }
  const size_t hash = Hash(key);
  const size_t position = Probe(key, hash, keys);
  const uint32_t held = table_[position];
  if (!IsKey(held)) ++keys_;
  if (held == kEmpty) ++used_;
  table_[position] = Held(hash, number);
}

void KeySlots::Erase(std::string_view key, const Keys& keys) {
  if (keys_ == 0) return;
  const size_t position = Probe(key, Hash(key), keys);
  if (!IsKey(table_[position])) return;
  table_[position] = kErased;
  --keys_;
}

void KeySlots::Rebuild(size_t positions, const Keys& keys) {
  const std::vector<uint32_t> old = std::move(table_);
  const uint32_t old_tag_mask = tag_mask_;
  table_.assign(positions, kEmpty);
  const int number_bits = std::countr_zero(positions);
  tag_mask_ = number_bits >= 32 ? 0 : ~uint32_t{0} << number_bits;
  used_ = keys_ = 0;
  const size_t mask = positions - 1;
  for (const uint32_t held : old) {
    if (!IsKey(held)) continue;
    const size_t number = (held & ~old_tag_mask) - 1;
    const size_t hash = Hash(keys.Of(number));
    size_t position = hash & mask;
    while (table_[position] != kEmpty) position = (position + 1) & mask;
    table_[position] = Held(hash, number);
    ++used_;
    ++keys_;
  }
}

size_t SectionNameHash::operator()(std::string_view name) const {
  size_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(text::UpperChar(c))) * 1099511628211ull;
  return hash;
}

namespace {

// The keys of a section's slots, read from the key lines the slots stand for.
class SlotKeys final : public KeySlots::Keys {
 public:
  SlotKeys(const LineStore& lines, const std::vector<int>& lines_below) : lines_(lines), lines_below_(lines_below) {}
  std::string_view Of(size_t slot) const override {
    return AsKeyLine(lines_[lines_.Count() - lines_below_[slot]]).value_or(KeyLine{}).key;
  }

 private:
  const LineStore& lines_;
  const std::vector<int>& lines_below_;
};

}  // namespace

SectionPlaces::SectionPlaces(const LineStore& lines, std::string_view section) {
  const int count = lines.Count();
  walk_end_ = count;
  bool inside = false;
  bool walking = false;  // in the first occurrence, before anything that stops a walk
  std::vector<size_t> hashes;  // of every key line of the section, in order
  // Where the headers are known, the lines of other sections are passed over unread, and
  // the lines of the section's own bound its key lines: the arrays of those are made at
  // their size at once, not grown by doubling, which in a large set copies them over.
  const std::vector<int>* loaded_headers = lines.LoadedHeaders();
  if (loaded_headers) {
    size_t section_lines = 0;
    for (size_t h = 0; h < loaded_headers->size(); ++h) {
      const int header = (*loaded_headers)[h];
      const int end = h + 1 < loaded_headers->size() ? (*loaded_headers)[h + 1] : count;
      if (IsSectionHeader(lines[header], section)) section_lines += static_cast<size_t>(end - header - 1);
    }
    hashes.reserve(section_lines);
    lines_below_.reserve(section_lines + section_lines / 8);
  }
  size_t next_header = 0;  // of loaded_headers, the first after the line read
  for (int i = 0; i < count; ++i) {
    const std::string_view line = lines[i];
    if (IsHeaderLine(line)) {
      if (walking) walk_end_ = i;
      walking = false;
      inside = IsSectionHeader(line, section);
      if (inside) {
        walking = headers_.empty();
        headers_.push_back(i);
      }
      ++next_header;
      continue;
    }
    if (!inside) {
      if (loaded_headers)
        i = (next_header < loaded_headers->size() ? (*loaded_headers)[next_header] : count) - 1;
      continue;
    }
    const auto key_line = AsKeyLine(line);
    if (!key_line) continue;
    if (walking && IsHeaderLine(key_line->key)) {
      walk_end_ = i;
      walking = false;
    }
    lines_below_.push_back(count - i);
    hashes.push_back(KeySlots::Hash(key_line->key));
  }
  // Slots count from the end: the first key line met takes the last slot. Every key line
  // takes a slot; of a key on several lines the first one's slot is kept, and marked.
  std::reverse(lines_below_.begin(), lines_below_.end());
  std::reverse(hashes.begin(), hashes.end());
  lines_below_.reserve(lines_below_.size() + lines_below_.size() / 8);
  slot_state_.assign(lines_below_.size(), kOnce);
  for (const size_t slot : slot_of_key_.AddAll(hashes, SlotKeys(lines, lines_below_))) slot_state_[slot] = kTwice;
}

std::optional<int> SectionPlaces::FirstKeyLine(const LineStore& lines, std::string_view key) const {
  const std::optional<size_t> slot = slot_of_key_.Find(key, SlotKeys(lines, lines_below_));
  if (!slot) return std::nullopt;
  return lines.Count() - lines_below_[*slot];
}

void SectionPlaces::SetFirstKeyLine(const LineStore& lines, std::string_view key, int line) {
  // The key may still stand further down, beyond where a walk stops.
  const SlotKeys keys(lines, lines_below_);
  slot_state_.push_back(slot_of_key_.Find(key, keys) ? kTwice : kOnce);
  slot_of_key_.Set(key, lines_below_.size(), keys);
  lines_below_.push_back(lines.Count() - line);
}

bool SectionPlaces::DropSingle(const LineStore& lines, std::string_view key) {
  const SlotKeys keys(lines, lines_below_);
  const std::optional<size_t> slot = slot_of_key_.Find(key, keys);
  if (slot && slot_state_[*slot] == kTwice) return false;
  slot_of_key_.Erase(key, keys);
  return true;
}

void SectionPlaces::Shift(int from, int delta, int line_count) {
  for (int& header : headers_) header += header >= from ? delta : 0;
  walk_end_ += walk_end_ >= from ? delta : 0;
  // The key lines above `from` are those with more lines below them than `from` had. A
  // merge inserts below the header, above few key lines or none, so they are sought from
  // the last slot back, each step twice as far: in a large set a search from the middle
  // would miss the cache at every step.
  const int below_from = line_count - delta - from;
  const size_t slots = lines_below_.size();
  size_t tail = 1;
  while (tail <= slots && lines_below_[slots - tail] > below_from) tail *= 2;
  const auto end = lines_below_.end();
  const auto above = std::upper_bound(end - static_cast<std::ptrdiff_t>(std::min(tail, slots)),
                                      end - static_cast<std::ptrdiff_t>(tail / 2), below_from);
  for (auto below = above; below != end; ++below) *below += delta;
}

SectionPlaces& SectionIndex::Places(const LineStore& lines, std::string_view section) {
  if (Known(section)) return last_->second;
  last_ = &*sections_.try_emplace(std::string(section), lines, section).first;
  return last_->second;
}

const SectionPlaces* SectionIndex::Known(std::string_view section) {
  if (last_ && last_->first == section) return &last_->second;
  const auto found = sections_.find(section);
  if (found == sections_.end()) return nullptr;
  last_ = &*found;
  return &found->second;
}

void SectionIndex::Shift(int from, int delta, int line_count) {
  if (delta == 0) return;  // a value rewritten on as many lines as it had
  for (auto& section : sections_) section.second.Shift(from, delta, line_count);
}

}  // namespace ini
