#pragma once
// What the system's own tables make of the bytes of a Windows code page: iconv on POSIX,
// MultiByteToWideChar on Windows. formats/code_page.h builds its tables from these answers
// once per page, so that every platform reads and writes a pack's text the same way.

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class CodePageDecoder {
 public:
  explicit CodePageDecoder(int code_page);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // False when the system does not know the page.
  bool usable() const { return state_ != nullptr; }
  // The one character that `bytes` form in the page; none when they form no character,
  // only part of one, or more than one.
  std::optional<char32_t> Decode(std::string_view bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
