/*
 * Keeps keys and numbers in entries_, found through table_, which holds entry indexes raised by
 * one so that 0 can mark an empty position. Add makes room before it probes, so a probe has an
 * empty position to stop at.
 */
#include "formats/ini_key_slots.h"

#include <algorithm>
#include <functional>

namespace ini {

namespace {

constexpr size_t kFirstPositions = 64;

}  // namespace

size_t KeySlots::Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

// Linear probing over a power-of-two table that is at most half full, so a walk ends soon.
size_t KeySlots::Probe(std::string_view key, size_t hash) const {
  // The table must not be empty here: Find returns early without entries, and Add rebuilds first.
  const size_t mask = table_.size() - 1;
  for (size_t position = hash & mask;; position = (position + 1) & mask) {
    const uint32_t held = table_[position];
    if (held == 0) return position;
    const Entry& entry = entries_[held - 1];
    if (entry.hash == hash && entry.key == key) return position;
  }
}

const size_t* KeySlots::Find(std::string_view key) const {
  if (entries_.empty()) return nullptr;
  const uint32_t held = table_[Probe(key, Hash(key))];
  // The pointer leads into entries_, so a later Add that grows the array leaves it dangling.
  return held == 0 ? nullptr : &entries_[held - 1].number;
}

bool KeySlots::Add(std::string_view key, size_t number) {
  // With 64 positions the 33rd key asks for 66 and doubles the table to 128.
  if (2 * (entries_.size() + 1) > table_.size()) Rebuild(std::max(kFirstPositions, 2 * table_.size()));
  const size_t hash = Hash(key);
  const size_t position = Probe(key, hash);
  if (table_[position] != 0) return false;
  entries_.push_back({std::string(key), hash, number});
  table_[position] = static_cast<uint32_t>(entries_.size());
  return true;
}

void KeySlots::Set(std::string_view key, size_t number) {
  if (Add(key, number)) return;
  entries_[table_[Probe(key, Hash(key))] - 1].number = number;
}

void KeySlots::Rebuild(size_t positions) {
  table_.assign(positions, 0);
  const size_t mask = positions - 1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The keys are known to differ, so the kept hashes are enough and no key is compared.
    size_t position = entries_[i].hash & mask;
    while (table_[position] != 0) position = (position + 1) & mask;
    table_[position] = static_cast<uint32_t>(i + 1);
  }
}

}  // namespace ini
