#pragma once
// The Windows code pages a language pack may be written in. The wizard and the IDE read a
// pack's text in its code page; langpack reads it the same way on every platform, through
// tables built once per page from the system's own (platform/code_page_decoder.h), and so
// can show it in the reader's encoding and turn an author's UTF-8 source into it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace code_page {

inline constexpr int kDefault = 1252;

// The pages a pack may use, as a message names them: "1250 to 1258, 874, 932, 936, 949, 950".
std::string PackPagesText();

class Table {
 public:
  struct Character {
    char32_t code = 0;
    size_t length = 1;  // in bytes
    bool defined = true;
  };

  int number() const { return number_; }

  // The character that starts at `at`. A byte the page leaves undefined, and a lead byte
  // without a second byte that completes it, is one undefined character of one byte.
  Character Decode(std::string_view text, size_t at) const;
  // The page's bytes for a character, or none where the page lacks it.
  std::optional<std::string> Encode(char32_t code) const;

 private:
  friend core::Result<const Table*> TableOf(int number);
  explicit Table(int number) : number_(number) {}
  bool Build();
  void Define(std::string_view bytes, char32_t code);

  int number_;
  char32_t single_[128] = {};  // bytes 0x80 to 0xFF; 0 where no single byte is a character
  std::vector<char32_t> pairs_;  // double-byte pages: [(lead - 0x80) * 256 + trail]
  std::vector<std::pair<char32_t, std::string>> encodings_;  // sorted by code
};

// The table of a pack's page; fails for a number that is no pack page or a page the system
// does not know. Built on first use and kept.
core::Result<const Table*> TableOf(int number);

// The page's text in UTF-8; an undefined character shows as U+FFFD.
std::string ToUtf8(std::string_view text, const Table& page);

// UTF-8 text in the page, into `out`. Answers the offset of the first character the page
// lacks, or of the first byte that is no UTF-8, and leaves `out` incomplete then.
std::optional<size_t> FromUtf8(std::string_view utf8_text, const Table& page, std::string& out);

}  // namespace code_page
