#include <gtest/gtest.h>

#include <string>

#include "formats/key_stream.h"

namespace {

// Key byte i as the file format defines it, worked out apart from the scrambler's tables.
uint8_t FormatKeyByte(size_t i) {
  return static_cast<uint8_t>(kKeySeed ^ (i & 0xFFu) ^ ((kKeyMultiplier * i) & 0xFFu));
}

// The key stream itself: zero bytes scrambled.
std::string KeyStream(size_t size) {
  std::string bytes(size, '\0');
  ApplyKeyStream(bytes.data(), bytes.size());
  return bytes;
}

uint8_t Byte(const std::string& bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

TEST(LanguageKeyStream, ScramblesAKnownSequenceToTheBytesWorkedOutByHand) {
  // Key bytes from seed 0xA7 and multiplier 13:
  //   0: A7^00^00 = A7, 1: A7^01^0D = AB, 2: A7^02^1A = BF, 3: A7^03^27 = 83
  std::string bytes = "ABC\r";
  ApplyKeyStream(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, "\xE6\xE9\xFC\x8E");
}

TEST(LanguageKeyStream, RepeatsEvery256BytesAndEndsThePeriodWithTheWorkedValue) {
  const std::string key = KeyStream(3 * 256);
  // 255: A7^FF^(13*255 mod 256 = F3) = AB
  EXPECT_EQ(Byte(key, 255), 0xAB);
  for (size_t i = 0; i + 256 < key.size(); ++i) EXPECT_EQ(Byte(key, i), Byte(key, i + 256)) << i;
}

// A pass always starts at key byte 0, whatever passes came before it.
TEST(LanguageKeyStream, EveryPassStartsOverAtTheFirstKeyByte) {
  for (size_t before : {0, 1, 2, 300}) {
    KeyStream(before);
    const std::string key = KeyStream(3);
    EXPECT_EQ(Byte(key, 0), 0xA7) << before;
    EXPECT_EQ(Byte(key, 1), 0xAB) << before;
    EXPECT_EQ(Byte(key, 2), 0xBF) << before;
  }
}

// The bulk pass works in words and whole periods; every length around those seams must
// match the byte-by-byte stream, and applying it twice must give the input back.
TEST(LanguageKeyStream, BulkPassMatchesTheByteStreamAndUndoesItself) {
  for (size_t size : {0, 1, 7, 8, 9, 255, 256, 257, 263, 264, 1000}) {
    std::string plain(size, '\0');
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i * 31 + 5);
    std::string expected = plain;
    for (size_t i = 0; i < size; ++i) expected[i] = static_cast<char>(expected[i] ^ FormatKeyByte(i));
    std::string bytes = plain;
    ApplyKeyStream(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, expected) << size;
    ApplyKeyStream(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain) << size;
  }
}

}  // namespace
