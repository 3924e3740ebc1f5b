#include "formats/ini_line_store.h"

#include <algorithm>
#include <cstddef>

#include "common/text.h"

namespace ini {

namespace {

constexpr size_t kFirstCapacity = 16;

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
  text::ForEachLine(*text_, [this](std::string_view line) { slots_.emplace_back(line); });
  // The room the vector grew to becomes the gap after the lines.
  gap_begin_ = slots_.size();
  slots_.resize(slots_.capacity());
  gap_end_ = slots_.size();
}

void LineStore::Insert(int index, std::string line) {
  MoveGapTo(static_cast<size_t>(index));
  if (GapSize() == 0) {
    Grow();
    MoveGapTo(static_cast<size_t>(index));
  }
  slots_[gap_begin_++] = std::move(line);
}

void LineStore::Erase(int first, int last) {
  MoveGapTo(static_cast<size_t>(first));
  const size_t end = gap_end_ + static_cast<size_t>(last - first);
  // Freed at once: a deleted line keeps no memory in the gap.
  for (size_t slot = gap_end_; slot < end; ++slot) slots_[slot] = std::string_view();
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

}  // namespace ini
