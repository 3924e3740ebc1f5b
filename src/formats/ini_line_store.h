#pragma once
// The lines of an INI list, in order, held with a gap where the last insert or delete
// happened. A merge adds one key after another below the same header: with the gap there,
// each insert moves no other line, where a plain vector would move every line after it.

#include <string>
#include <vector>

namespace ini {

class LineStore {
 public:
  int Count() const { return static_cast<int>(slots_.size() - GapSize()); }
  const std::string& operator[](int index) const { return slots_[Slot(index)]; }

  // index may be Count (an append).
  void Insert(int index, std::string line);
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
  void Grow();

  std::vector<std::string> slots_;  // lines, with empty strings in the gap
  size_t gap_begin_ = 0;
  size_t gap_end_ = 0;
};

}  // namespace ini
