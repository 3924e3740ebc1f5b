#pragma once
// One line of the line store in 8 bytes: where the line stands in the loaded text, or a
// copy of its own for a line inserted later.
//
// As small as a pointer: a large set is loaded into a fresh array of slots, where in a
// fresh process every page is a page fault, and every pass over the lines (the section
// index, the save) reads the whole array, which in a large set comes from memory and not
// from the cache. A line of the text is its offset and size in the text, which the store
// reads it against; a line of its own is one block on the heap, its size first, whose
// address stays put when the slot moves, so the store's gap can move slots freely.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace ini {

class LineSlot {
 public:
  LineSlot() = default;
  // The line of the loaded text that begins `offset` bytes into it: viewed there, or
  // copied where its offset or size does not fit the slot (a text past 4 GiB).
  static LineSlot OfText(size_t offset, std::string_view line) {
    if (offset > kMostOffset || line.size() > kMostSize) return Owning(line);
    return LineSlot((uint64_t{line.size()} << 33) | (uint64_t{offset} << 1) | kTextBit);
  }
  // A copy of the line, owned by the slot.
  static LineSlot Owning(std::string_view line) {
    // An empty line needs no block: an empty view reads the same.
    if (line.empty()) return LineSlot();
    // Whole words, so the block's address leaves the slot's low bit free.
    uint64_t* block = new uint64_t[1 + (line.size() + sizeof(uint64_t) - 1) / sizeof(uint64_t)];
    block[0] = line.size();
    std::memcpy(block + 1, line.data(), line.size());
    return LineSlot(reinterpret_cast<uintptr_t>(block));
  }

  LineSlot(const LineSlot& other) : bits_(other.bits_) {
    if (const uint64_t* block = other.Block()) bits_ = Owning(Read(block)).Release();
  }
  LineSlot(LineSlot&& other) noexcept : bits_(other.Release()) {}
  LineSlot& operator=(LineSlot&& other) noexcept {
    if (this != &other) {
      Free();
      bits_ = other.Release();
    }
    return *this;
  }
  LineSlot& operator=(const LineSlot& other) { return *this = LineSlot(other); }
  ~LineSlot() { Free(); }

  // The line; text is the loaded text it may stand in.
  std::string_view View(const char* text) const {
    if (InText()) return {text + ((bits_ >> 1) & kMostOffset), static_cast<size_t>(bits_ >> 33)};
    const uint64_t* block = Block();
    return block ? Read(block) : std::string_view();
  }
  // Whether the slot views a line of the loaded text (an empty line inserted later views
  // nothing).
  bool InText() const { return (bits_ & kTextBit) != 0; }

 private:
  // A line of the text: its size in the upper 31 bits, its offset in the 32 below, and
  // the low bit set. Otherwise the address of the block, or 0 for an empty line.
  static constexpr uint64_t kTextBit = 1;
  static constexpr uint64_t kMostOffset = 0xffffffff;
  static constexpr uint64_t kMostSize = 0x7fffffff;

  explicit LineSlot(uint64_t bits) : bits_(bits) {}
  static std::string_view Read(const uint64_t* block) {
    return {reinterpret_cast<const char*>(block + 1), static_cast<size_t>(block[0])};
  }
  const uint64_t* Block() const {
    return InText() ? nullptr : reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(bits_));
  }
  uint64_t Release() { return std::exchange(bits_, 0); }
  void Free() { delete[] Block(); }

  uint64_t bits_ = 0;
};

}  // namespace ini
