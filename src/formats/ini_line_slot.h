#pragma once
// One line of the line store: a view into the loaded text, or a copy of its own for a line
// inserted later.
//
// As small as a view (16 bytes) rather than a variant of a view and a string (40): a
// large set is loaded into a fresh array of slots, and in a fresh process every page of it
// is a page fault, which costs more than splitting the lines. A line of its own is one
// block on the heap whose address stays put when the slot moves, so the store's gap can
// move slots freely.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

namespace ini {

class LineSlot {
 public:
  LineSlot() = default;
  // A line of the loaded text: the slot views it and the store keeps the text.
  static LineSlot Viewing(std::string_view line) { return LineSlot(line.data(), line.size()); }
  // A copy of the line, owned by the slot.
  static LineSlot Owning(std::string_view line) {
    // An empty line needs no block: an empty view reads the same.
    if (line.empty()) return LineSlot();
    char* own = new char[line.size()];
    std::memcpy(own, line.data(), line.size());
    return LineSlot(own, line.size() | kOwnedBit);
  }

  LineSlot(const LineSlot& other) : LineSlot(other.Owned() ? Owning(other.View()) : Viewing(other.View())) {}
  LineSlot(LineSlot&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  LineSlot& operator=(LineSlot&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  LineSlot& operator=(const LineSlot& other) { return *this = LineSlot(other); }
  ~LineSlot() { Release(); }

  std::string_view View() const { return {data_, size_ & ~kOwnedBit}; }
  // Whether the slot views a line of the loaded text (an empty line inserted later views
  // nothing).
  bool InText() const { return !Owned() && data_ != nullptr; }

 private:
  // The top bit of the size marks a block of the slot's own; no line comes near that size.
  static constexpr size_t kOwnedBit = ~(~size_t{0} >> 1);

  LineSlot(const char* data, size_t size) : data_(data), size_(size) {}
  bool Owned() const { return (size_ & kOwnedBit) != 0; }
  void Release() {
    if (Owned()) delete[] data_;
  }

  const char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace ini
