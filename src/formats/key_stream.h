#pragma once
// The key stream that scrambles language files. Key byte i is
//   kKeySeed XOR (i mod 256) XOR ((kKeyMultiplier * i) mod 256),
// so it depends on i mod 256 only and the stream repeats every 256 bytes. Scrambling is
// an XOR with the stream, so the same operation unscrambles.
//
// The two constants are part of the file format: every tool that scrambles packs must use
// these very values, or the installer reads its files as garbage.

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t kKeySeed = 0xA7;
inline constexpr uint32_t kKeyMultiplier = 13;

// Key byte i of the stream.
uint8_t KeyByte(uint32_t position);

// Sets the key position to 0 and returns the key byte there (moving the position on).
uint8_t ResetKeyStream();
// The key byte at the current key position; the position then moves on by one.
uint8_t NextKeyByte();

// XORs bytes with the key stream from key position 0 (scrambling and unscrambling alike).
// Leaves the key position alone.
void ApplyKeyStream(char* bytes, size_t size);
