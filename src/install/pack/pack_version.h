#pragma once
// A pack's version as setup.ini's Version= gives it: 1 to 4 parts of decimal digits, each
// 0 to 65535, separated by ".", nothing else. Deployment tools and the Apps & features
// entry compare versions number by number, so the grammar is kept to what every one of them
// reads the same way.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"

struct PackVersion {
  std::array<uint32_t, 4> parts = {};  // missing parts are 0, so 1.2 is 1.2.0.0
  std::string text;                    // as written

  // By the parts alone: "1.2" and "1.2.0" are the same version.
  friend std::strong_ordering operator<=>(const PackVersion& a, const PackVersion& b) { return a.parts <=> b.parts; }
  friend bool operator==(const PackVersion& a, const PackVersion& b) { return a.parts == b.parts; }
};

// The version the text spells; fails with the reason (no file named) when it spells none.
core::Result<PackVersion> ParsePackVersion(std::string_view text);

// The version of text that may be anything, such as a record's, which anyone who can write
// the record folder can write: none when it spells none.
std::optional<PackVersion> VersionOrNone(std::string_view text);
