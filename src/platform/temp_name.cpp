#include "platform/temp_name.h"

#include <cstdint>

#include "common/text.h"

namespace platform {

std::string TempNameCode(std::string_view name) {
  // FNV-1a: names of one folder must not meet, and nothing here needs to be hard to guess.
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : text::UpperCase(name)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3;
  }
  return text::HexDigits(hash, 16);
}

}  // namespace platform
