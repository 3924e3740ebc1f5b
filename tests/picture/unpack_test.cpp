#include "app/picture/unpack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A packed stream of the size and the items, a literal as {byte}, a copy as {distance,
// length}, eight to a flag byte.
Bytes Packed(std::uint32_t size, const std::vector<std::vector<unsigned>>& items) {
  Bytes packed = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                  static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
  std::size_t flags_at = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i % 8 == 0) {
      flags_at = packed.size();
      packed.push_back(0);
    }
    if (items[i].size() == 1) {
      packed[flags_at] |= static_cast<std::uint8_t>(1 << i % 8);
      packed.push_back(static_cast<std::uint8_t>(items[i][0]));
    } else {
      const unsigned code = (items[i][0] - 1) | (items[i][1] - 3) << 12;
      packed.push_back(static_cast<std::uint8_t>(code));
      packed.push_back(static_cast<std::uint8_t>(code >> 8));
    }
  }
  return packed;
}

TEST(Unpack, LiteralsAndCopiesOfEveryReach) {
  EXPECT_EQ(picture::Unpack(Packed(0, {})), Bytes{});
  EXPECT_EQ(picture::Unpack(Packed(3, {{1}, {2}, {3}})), (Bytes{1, 2, 3}));
  // A copy that overlaps what it writes repeats a run; the longest copy is 18 bytes.
  EXPECT_EQ(picture::Unpack(Packed(7, {{7}, {1, 6}})), Bytes(7, 7));
  EXPECT_EQ(picture::Unpack(Packed(20, {{1}, {2}, {2, 18}})),
            (Bytes{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
  // More than eight items take a second flag byte; a copy reaches back 4096 bytes.
  std::vector<std::vector<unsigned>> items;
  Bytes expected;
  for (unsigned i = 0; i < 4096; ++i) {
    items.push_back({i * 7 % 251});
    expected.push_back(static_cast<std::uint8_t>(i * 7 % 251));
  }
  items.push_back({4096, 5});
  expected.insert(expected.end(), expected.begin(), expected.begin() + 5);
  EXPECT_EQ(picture::Unpack(Packed(static_cast<std::uint32_t>(expected.size()), items)), expected);
}

TEST(Unpack, RefusesWhatNoPackingWrites) {
  Bytes cut_in_copy = Packed(5, {{1}, {1, 4}});
  cut_in_copy.pop_back();
  Bytes trailing = Packed(1, {{1}});
  trailing.push_back(0);
  const Bytes cases[] = {
      {},
      {1, 0, 0},                             // the size cut short
      Packed(2, {{1}}),                      // items end before the size
      cut_in_copy,
      Packed(4, {{1}, {2, 3}}),              // a copy from before the start
      Packed(3, {{1}, {1, 3}}),              // a copy past the size
      trailing,
      Packed(0xFFFFFFFF, {{1}, {1, 18}}),    // a size no packed form of this length gives
  };
  for (const Bytes& packed : cases) EXPECT_EQ(picture::Unpack(packed), std::nullopt) << packed.size() << " bytes";
}

}  // namespace
