#include <gtest/gtest.h>

#include <string>

#include "formats/key_stream.h"

namespace {

TEST(LanguageKeyStream, ScramblesAKnownSequenceToTheBytesWorkedOutByHand) {
  // Key bytes from seed 0xA7 and multiplier 13:
  //   0: A7^00^00 = A7, 1: A7^01^0D = AB, 2: A7^02^1A = BF, 3: A7^03^27 = 83
  std::string bytes = "ABC\r";
  ApplyKeyStream(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, "\xE6\xE9\xFC\x8E");
}

TEST(LanguageKeyStream, RepeatsEvery256BytesAndEndsThePeriodWithTheWorkedValue) {
  // 255: A7^FF^(13*255 mod 256 = F3) = AB
  EXPECT_EQ(KeyByte(255), 0xAB);
  for (uint32_t i : {0u, 1u, 77u, 255u}) {
    EXPECT_EQ(KeyByte(i), KeyByte(i + 256)) << i;
    EXPECT_EQ(KeyByte(i), KeyByte(i + 0x7FFFFF00u)) << i;
  }
}

TEST(LanguageKeyStream, ResetStartsOverAndNextMovesOnByOne) {
  EXPECT_EQ(ResetKeyStream(), 0xA7);
  EXPECT_EQ(NextKeyByte(), 0xAB);
  EXPECT_EQ(NextKeyByte(), 0xBF);
  EXPECT_EQ(ResetKeyStream(), 0xA7);
  EXPECT_EQ(NextKeyByte(), 0xAB);
}

// The bulk pass works in words and whole periods; every length around those seams must
// match the byte-by-byte stream, and applying it twice must give the input back.
TEST(LanguageKeyStream, BulkPassMatchesTheByteStreamAndUndoesItself) {
  for (size_t size : {0, 1, 7, 8, 9, 255, 256, 257, 263, 264, 1000}) {
    std::string plain(size, '\0');
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i * 31 + 5);
    std::string expected = plain;
    uint8_t key = ResetKeyStream();
    for (char& c : expected) {
      c = static_cast<char>(c ^ key);
      key = NextKeyByte();
    }
    std::string bytes = plain;
    ApplyKeyStream(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, expected) << size;
    ApplyKeyStream(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain) << size;
  }
}

}  // namespace
