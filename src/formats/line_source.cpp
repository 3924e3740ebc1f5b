#include "formats/line_source.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// Whether any byte of the word equals the byte that `pattern` repeats.
constexpr bool HasByte(uint64_t word, uint64_t pattern) {
  const uint64_t x = word ^ pattern;
  return ((x - kEveryByte) & ~x & kHighBits) != 0;
}

constexpr bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF at or after `from`, or the size. Eight bytes are tested at once, so
// the scan stays fast over lines of ordinary length; the byte loop then finds the exact
// place, which keeps the result independent of the byte order of the machine.
size_t FindBreak(std::string_view text, size_t from) {
  while (text.size() - from >= sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    if (HasByte(word, kEveryByte * '\r') || HasByte(word, kEveryByte * '\n')) break;
    from += sizeof word;
  }
  while (from < text.size() && !IsBreak(text[from])) ++from;
  return from;
}

}  // namespace

bool LineSource::Next(std::string_view& line) {
  if (AtEnd()) return false;
  const size_t end = FindBreak(text_, position_);
  line = text_.substr(position_, end - position_);
  position_ = end + 1;
  if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++position_;
  return true;
}
