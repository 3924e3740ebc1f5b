#include "formats/ini_line_store.h"

#include <algorithm>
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
  text_ = std::make_shared<const std::string>(std::move(text));
  // Counted first, so the slots are allocated once at their size: growing by doubling
  // would touch about twice the memory, each page of it a fault in a fresh process.
  const size_t count = text::CountLines(*text_);
  slots_.reserve(count + LoadGap(count));
  text::ForEachLine(*text_, [this](std::string_view line) { slots_.push_back(LineSlot::Viewing(line)); });
  gap_begin_ = slots_.size();
  slots_.resize(slots_.capacity());
  gap_end_ = slots_.size();
}

void LineStore::Insert(int index, std::string_view line) {
  MoveGapTo(static_cast<size_t>(index));
  if (GapSize() == 0) {
    Grow();
    MoveGapTo(static_cast<size_t>(index));
  }
  slots_[gap_begin_++] = LineSlot::Owning(line);
}

void LineStore::Erase(int first, int last) {
  MoveGapTo(static_cast<size_t>(first));
  const size_t end = gap_end_ + static_cast<size_t>(last - first);
  // Freed at once: a deleted line keeps no memory in the gap.
  for (size_t slot = gap_end_; slot < end; ++slot) slots_[slot] = LineSlot();
  gap_end_ = end;
}

void LineStore::Clear() {
  slots_.clear();
  text_.reset();
  gap_begin_ = gap_end_ = 0;
}

std::vector<std::string> LineStore::Copy() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) lines.emplace_back((*this)[i]);
  return lines;
}

size_t KeySlots::Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

// Linear probing over a power-of-two table that is at most half full, so a walk ends soon.
size_t KeySlots::Probe(std::string_view key, size_t hash) const {
  const size_t mask = table_.size() - 1;
  for (size_t position = hash & mask;; position = (position + 1) & mask) {
    const uint64_t held = table_[position];
    if (held == 0) return position;
    if (!SameTag(held, hash)) continue;
    const Entry& entry = entries_[IndexHeld(held)];
    if (entry.hash == hash && entry.key == key) return position;
  }
}

const size_t* KeySlots::Find(std::string_view key) const {
  if (entries_.empty()) return nullptr;
  const uint64_t held = table_[Probe(key, Hash(key))];
  return held == 0 ? nullptr : &entries_[IndexHeld(held)].number;
}

std::vector<bool> KeySlots::AddAll(const std::vector<std::string_view>& keys) {
  const size_t n = keys.size();
  size_t positions = kFirstPositions;
  while (positions < 2 * (n + n / 8)) positions *= 2;
  table_.assign(positions, 0);
  const size_t mask = positions - 1;
  std::vector<size_t> hashes(n);
  for (size_t k = 0; k < n; ++k) hashes[k] = Hash(keys[k]);
  // The lines by the block of positions their keys start at, in line order within a
  // block, so that of equal keys the first line is placed first.
  constexpr size_t kMostBlocks = size_t{1} << 16;
  int shift = 0;
  while ((positions >> shift) > kMostBlocks) ++shift;
  std::vector<uint32_t> block_start((positions >> shift) + 1, 0);
  for (const size_t hash : hashes) ++block_start[((hash & mask) >> shift) + 1];
  for (size_t b = 1; b < block_start.size(); ++b) block_start[b] += block_start[b - 1];
  std::vector<uint32_t> order(n);
  for (size_t k = 0; k < n; ++k) order[block_start[(hashes[k] & mask) >> shift]++] = static_cast<uint32_t>(k);
  // Placed by line for now: the entries are numbered once it is known which lines are first.
  std::vector<bool> first(n, false);
  for (const uint32_t k : order) {
    for (size_t position = hashes[k] & mask;; position = (position + 1) & mask) {
      const uint64_t held = table_[position];
      if (held == 0) {
        table_[position] = Held(hashes[k], k);
        first[k] = true;
        break;
      }
      if (SameTag(held, hashes[k]) && hashes[IndexHeld(held)] == hashes[k] && keys[IndexHeld(held)] == keys[k]) break;
    }
  }
  std::vector<uint32_t> entry_of(n);
  entries_.reserve(n + n / 8);
  for (size_t k = 0; k < n; ++k) {
    if (!first[k]) continue;
    entry_of[k] = static_cast<uint32_t>(entries_.size());
    entries_.push_back({std::string(keys[k]), hashes[k], entries_.size()});
  }
  for (uint64_t& held : table_)
    if (held != 0) held = (held & ~kIndexBits) | (entry_of[IndexHeld(held)] + 1);
  return first;
}

void KeySlots::Set(std::string_view key, size_t number) {
  if (2 * (entries_.size() + 1) > table_.size()) Rebuild(std::max(kFirstPositions, 2 * table_.size()));
  const size_t hash = Hash(key);
  const size_t position = Probe(key, hash);
  if (table_[position] != 0) {
    entries_[IndexHeld(table_[position])].number = number;
    return;
  }
  entries_.push_back({std::string(key), hash, number});
  table_[position] = Held(hash, entries_.size() - 1);
}

void KeySlots::Rebuild(size_t positions) {
  table_.assign(positions, 0);
  const size_t mask = positions - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    size_t position = entries_[i].hash & mask;
    while (table_[position] != 0) position = (position + 1) & mask;
    table_[position] = Held(entries_[i].hash, i);
  }
}

size_t SectionNameHash::operator()(std::string_view name) const {
  size_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(text::UpperChar(c))) * 1099511628211ull;
  return hash;
}

SectionPlaces::SectionPlaces(const LineStore& lines, std::string_view section) {
  const int count = lines.Count();
  walk_end_ = count;
  bool inside = false;
  bool walking = false;  // in the first occurrence, before anything that stops a walk
  std::vector<int> key_lines;  // every key line of the section, in order
  std::vector<std::string_view> keys;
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
      continue;
    }
    if (!inside) continue;
    const auto key_line = AsKeyLine(line);
    if (!key_line) continue;
    if (walking && IsHeaderLine(key_line->key)) {
      walk_end_ = i;
      walking = false;
    }
    key_lines.push_back(i);
    keys.push_back(key_line->key);
  }
  // The first line of each key takes a slot; a later one marks that slot.
  const std::vector<bool> first = slot_of_key_.AddAll(keys);
  std::vector<int> first_lines;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (first[k]) {
      first_lines.push_back(key_lines[k]);
      slot_state_.push_back(kOnce);
    } else {
      slot_state_[*slot_of_key_.Find(keys[k])] = kTwice;
    }
  }
  // Slot numbers count from the end: the first key line met takes the last slot.
  const size_t slots = first_lines.size();
  slot_of_key_.Renumber([slots](size_t slot) { return slots - 1 - slot; });
  lines_below_.reserve(slots + slots / 8);
  for (auto line = first_lines.rbegin(); line != first_lines.rend(); ++line) lines_below_.push_back(count - *line);
  std::reverse(slot_state_.begin(), slot_state_.end());
}

std::optional<int> SectionPlaces::FirstKeyLine(std::string_view key, int line_count) const {
  const size_t* slot = slot_of_key_.Find(key);
  if (!slot || slot_state_[*slot] == kDropped) return std::nullopt;
  return line_count - lines_below_[*slot];
}

void SectionPlaces::SetFirstKeyLine(std::string_view key, int line, int line_count) {
  // The key may still stand further down, beyond where a walk stops.
  const size_t* old_slot = slot_of_key_.Find(key);
  slot_state_.push_back(old_slot && slot_state_[*old_slot] != kDropped ? kTwice : kOnce);
  slot_of_key_.Set(key, lines_below_.size());
  lines_below_.push_back(line_count - line);
}

bool SectionPlaces::StandsTwice(std::string_view key) const {
  const size_t* slot = slot_of_key_.Find(key);
  return slot && slot_state_[*slot] == kTwice;
}

void SectionPlaces::Drop(std::string_view key) {
  if (const size_t* slot = slot_of_key_.Find(key)) slot_state_[*slot] = kDropped;
}

void SectionPlaces::Shift(int from, int delta, int line_count) {
  for (int& header : headers_) header += header >= from ? delta : 0;
  walk_end_ += walk_end_ >= from ? delta : 0;
  // The key lines above `from` are those with more lines below them than `from` had.
  const int below_from = line_count - delta - from;
  const auto above = std::upper_bound(lines_below_.begin(), lines_below_.end(), below_from);
  for (auto below = above; below != lines_below_.end(); ++below) *below += delta;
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
