#pragma once
// The fingerprint the install record keeps of every file a run writes, so that undo can
// tell the installed bytes from a file changed since: 64-bit FNV-1a, small enough to need
// no library and one pass over bytes the run reads anyway. It guards against edits, not
// against forgery.

#include <cstdint>
#include <string_view>

constexpr uint64_t ContentHash(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325u;  // the FNV offset basis
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;  // the FNV prime
  }
  return hash;
}
