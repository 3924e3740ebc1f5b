#include "app/picture/unpack.h"

#include <cstddef>

namespace picture {

std::optional<std::vector<std::uint8_t>> Unpack(std::span<const std::uint8_t> packed) {
  if (packed.size() < 4) return std::nullopt;
  const std::size_t size = packed[0] | packed[1] << 8 | packed[2] << 16 | std::size_t{packed[3]} << 24;
  // Each packed byte gives at most 18 / 2 bytes, so a size beyond that is a lie, not a
  // reason to reserve gigabytes.
  if (size > (packed.size() - 4) * 9) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(size);
  std::size_t at = 4;
  while (out.size() < size) {
    if (at >= packed.size()) return std::nullopt;
    const unsigned flags = packed[at++];
    for (int bit = 0; bit < 8 && out.size() < size; ++bit) {
      if (flags >> bit & 1) {
        if (at >= packed.size()) return std::nullopt;
        out.push_back(packed[at++]);
        continue;
      }
      if (packed.size() - at < 2) return std::nullopt;
      const unsigned code = packed[at] | packed[at + 1] << 8;
      at += 2;
      const std::size_t distance = (code & 0xFFF) + 1;
      const std::size_t length = (code >> 12) + 3;
      if (distance > out.size() || length > size - out.size()) return std::nullopt;
      // Byte by byte: a copy may overlap what it writes, repeating a run.
      for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
  }
  if (at != packed.size()) return std::nullopt;
  return out;
}

}  // namespace picture
