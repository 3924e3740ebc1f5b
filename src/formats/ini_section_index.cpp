#include "formats/ini_section_index.h"

#include "common/text.h"
#include "formats/ini_line_kinds.h"
#include "formats/ini_section_match.h"

namespace ini {

namespace {

// Branch-free, so the compiler sweeps the array in vector registers.
void ShiftFrom(std::vector<int>& lines, int from, int delta) {
  for (int& line : lines) line += line >= from ? delta : 0;
}

}  // namespace

SectionPlaces::SectionPlaces(const LineStore& lines, std::string_view section) {
  const int count = lines.Count();
  walk_end_ = count;
  bool inside = false;
  bool walking = false;  // in the first occurrence, before anything that stops a walk
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[i];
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
    if (slot_of_key_.try_emplace(std::string(key_line->key), key_lines_.size()).second) key_lines_.push_back(i);
  }
}

std::optional<int> SectionPlaces::FirstKeyLine(std::string_view key) const {
  const auto found = slot_of_key_.find(std::string(key));
  if (found == slot_of_key_.end()) return std::nullopt;
  return key_lines_[found->second];
}

void SectionPlaces::SetFirstKeyLine(std::string_view key, int line) {
  const auto [slot, added] = slot_of_key_.try_emplace(std::string(key), key_lines_.size());
  if (added) {
    key_lines_.push_back(line);
  } else {
    key_lines_[slot->second] = line;
  }
}

void SectionPlaces::Shift(int from, int delta) {
  ShiftFrom(headers_, from, delta);
  ShiftFrom(key_lines_, from, delta);
  walk_end_ += walk_end_ >= from ? delta : 0;
}

SectionPlaces& SectionIndex::Places(const LineStore& lines, std::string_view section) {
  std::string name = text::UpperCase(section);
  const auto found = sections_.find(name);
  if (found != sections_.end()) return found->second;
  return sections_.try_emplace(std::move(name), lines, section).first->second;
}

void SectionIndex::Shift(int from, int delta) {
  for (auto& section : sections_) section.second.Shift(from, delta);
}

}  // namespace ini
