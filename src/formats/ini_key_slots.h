#pragma once
// The keys of a section with a number each, for the section index: an open-addressed
// table of the keys' hashes over a plain array of the keys. A merge looks up every key of
// a pack in every set; here a lookup is one hash, one probe of a small array and one key
// compare, with no chain of separately allocated nodes to follow.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

class KeySlots {
 public:
  // The number kept for a key; nullptr for a key not kept.
  const size_t* Find(std::string_view key) const;
  // Keeps the key with this number unless it is kept already; true when it was added.
  bool Add(std::string_view key, size_t number);
  // Keeps the key with this number, in place of any number it had.
  void Set(std::string_view key, size_t number);
  // Replaces every number n with renumber(n).
  template <class F>
  void Renumber(F&& renumber) {
    for (Entry& entry : entries_) entry.number = renumber(entry.number);
  }

 private:
  struct Entry {
    std::string key;
    size_t hash;
    size_t number;
  };
  static size_t Hash(std::string_view key);
  // The table position of a key, or of the empty position where it would go.
  size_t Probe(std::string_view key, size_t hash) const;
  void Rebuild(size_t positions);

  std::vector<Entry> entries_;    // in the order added
  std::vector<uint32_t> table_;   // 1 + an index into entries_; 0 for an empty position
};

}  // namespace ini
