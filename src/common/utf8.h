#pragma once
// UTF-8 as pack authors' editors write it: reading characters strictly (no overlong forms,
// no surrogates, nothing past U+10FFFF), writing them, and telling a UTF-8 text from one in
// a Windows code page.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace utf8 {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Character {
  char32_t code = 0;
  size_t length = 0;  // in bytes
};

// The character that starts at `at`, or none where the bytes there are no valid UTF-8.
std::optional<Character> Decode(std::string_view text, size_t at);

void Append(std::string& out, char32_t code);
std::string Encode(char32_t code);

// Whether the text is UTF-8 beyond doubt: it starts with a byte order mark, or it is valid
// UTF-8 and holds a character beyond ASCII (ASCII alone reads the same in every code page).
bool LooksLikeUtf8(std::string_view text);

// "U+00FC": how a message names a character that may not show.
std::string CodePointName(char32_t code);

}  // namespace utf8
