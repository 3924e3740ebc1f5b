#pragma once
// The packed form of Setup.exe's bitmaps (resources/packing.py writes it): the size
// unpacked, then groups of a flag byte and up to eight items, each a literal byte or a copy
// of up to 18 bytes from up to 4096 back.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace picture {

// The bytes packed; empty when the packed form is cut short, a copy reaches back before
// the start or past the size, or bytes follow the last item.
std::optional<std::vector<std::uint8_t>> Unpack(std::span<const std::uint8_t> packed);

}  // namespace picture
