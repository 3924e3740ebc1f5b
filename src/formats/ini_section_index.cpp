#include "formats/ini_section_index.h"

#include <algorithm>

#include "common/text.h"
#include "formats/ini_line_kinds.h"
#include "formats/ini_section_match.h"

namespace ini {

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
  std::vector<int> key_lines;  // by slot, in the order met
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
    if (slot_of_key_.Add(key_line->key, key_lines.size())) key_lines.push_back(i);
  }
  // Slot numbers count from the end: the first key line met takes the last slot.
  const size_t slots = key_lines.size();
  slot_of_key_.Renumber([slots](size_t slot) { return slots - 1 - slot; });
  for (auto line = key_lines.rbegin(); line != key_lines.rend(); ++line) lines_below_.push_back(count - *line);
}

std::optional<int> SectionPlaces::FirstKeyLine(std::string_view key, int line_count) const {
  const size_t* slot = slot_of_key_.Find(key);
  if (!slot) return std::nullopt;
  return line_count - lines_below_[*slot];
}

void SectionPlaces::SetFirstKeyLine(std::string_view key, int line, int line_count) {
  slot_of_key_.Set(key, lines_below_.size());
  lines_below_.push_back(line_count - line);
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
  if (last_ && last_->first == section) return last_->second;
  auto found = sections_.find(section);
  if (found == sections_.end()) found = sections_.try_emplace(std::string(section), lines, section).first;
  last_ = &*found;
  return found->second;
}

void SectionIndex::Shift(int from, int delta, int line_count) {
  if (delta == 0) return;  // a value rewritten on as many lines as it had
  for (auto& section : sections_) section.second.Shift(from, delta, line_count);
}

}  // namespace ini
