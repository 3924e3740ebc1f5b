#pragma once
// The lines of an INI list, in order, held with a gap where the last insert or delete
// happened. A merge adds one key after another below the same header: with the gap there,
// each insert moves no other line, where a plain vector would move every line after it.
//
// Loaded lines stay where they are in the loaded text and are only viewed; a line that is
// inserted later holds its own copy. A load of a large set thus costs no allocation per
// line, and neither does its release.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ini {

class LineStore {
 public:
  int Count() const { return static_cast<int>(slots_.size() - GapSize()); }
  std::string_view operator[](int index) const { return View(slots_[Slot(index)]); }

  // Replaces every line with those of a text (CR LF, CR or LF); the store keeps the text.
  void Assign(std::string text);
  // index may be Count (an append).
  void Insert(int index, std::string line);
  // Removes the lines first..last-1.
  void Erase(int first, int last);
  void Clear();
  std::vector<std::string> Copy() const;

 private:
  using Line = std::variant<std::string_view, std::string>;  // in text_, or its own
  static std::string_view View(const Line& line) {
    if (const auto* own = std::get_if<std::string>(&line)) return *own;
    return std::get<std::string_view>(line);
  }

  size_t GapSize() const { return gap_end_ - gap_begin_; }
  size_t Slot(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < gap_begin_ ? i : i + GapSize();
  }
  void MoveGapTo(size_t index);
  void Grow();

  // The text loaded last. Held apart from the store, so that a moved store's views still
  // point into it (a short string would move its characters along); a copy shares it.
  std::shared_ptr<const std::string> text_;
  std::vector<Line> slots_;   // lines, with empty views in the gap
  size_t gap_begin_ = 0;
  size_t gap_end_ = 0;
};

}  // namespace ini
