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

// XORs bytes with the key stream from key byte 0 (scrambling and unscrambling alike):
// byte i of the buffer with key byte i.
void ApplyKeyStream(char* bytes, size_t size);
