#include "formats/key_stream.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr size_t kPeriod = 256;
constexpr size_t kWordSize = sizeof(uint64_t);

constexpr uint8_t ComputeKeyByte(uint32_t position) {
  return static_cast<uint8_t>(kKeySeed ^ (position & 0xFFu) ^ ((kKeyMultiplier * position) & 0xFFu));
}

constexpr std::array<uint8_t, kPeriod> kKeyTable = [] {
  std::array<uint8_t, kPeriod> table{};
  for (uint32_t i = 0; i < kPeriod; ++i) table[i] = ComputeKeyByte(i);
  return table;
}();

// The same period as machine words, in memory order, for the bulk pass.
constexpr auto kKeyWords = std::bit_cast<std::array<uint64_t, kPeriod / kWordSize>>(kKeyTable);

// XORs `words` machine words at the start of a period; memcpy keeps unaligned buffers
// legal and lets the compiler turn the loop into vector instructions.
void XorWords(char* bytes, size_t words) {
  for (size_t w = 0; w < words; ++w) {
    uint64_t value;
    std::memcpy(&value, bytes + w * kWordSize, kWordSize);
    value ^= kKeyWords[w];
    std::memcpy(bytes + w * kWordSize, &value, kWordSize);
  }
}

}  // namespace

void ApplyKeyStream(char* bytes, size_t size) {
  size_t done = 0;
  for (; size - done >= kPeriod; done += kPeriod) XorWords(bytes + done, kPeriod / kWordSize);
  const size_t rest_words = (size - done) / kWordSize;
  XorWords(bytes + done, rest_words);
  for (size_t i = done + rest_words * kWordSize; i < size; ++i) bytes[i] = static_cast<char>(bytes[i] ^ kKeyTable[i % kPeriod]);
}
