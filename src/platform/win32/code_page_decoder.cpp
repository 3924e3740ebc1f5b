/*
 * Decodes the bytes of a single character to a code point by way of UTF-16; an invalid page, bytes
 * that do not convert and more than one character all give nothing.
 */
#include "platform/code_page_decoder.h"

#include <windows.h>

namespace platform {

struct CodePageDecoder::State {
  UINT code_page;
};

CodePageDecoder::CodePageDecoder(int code_page) {
  // An invalid page leaves state_ null, which Decode checks first.
  if (::IsValidCodePage(static_cast<UINT>(code_page))) state_ = std::make_unique<State>(State{static_cast<UINT>(code_page)});
}

CodePageDecoder::~CodePageDecoder() = default;

std::optional<char32_t> CodePageDecoder::Decode(std::string_view bytes) {
  if (!state_) return std::nullopt;
  wchar_t units[4];
  const int count = ::MultiByteToWideChar(state_->code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                                          static_cast<int>(bytes.size()), units, 4);
  const auto surrogate = [](wchar_t unit) { return (unit & 0xF800) == 0xD800; };
  if (count == 1 && !surrogate(units[0])) return static_cast<char32_t>(units[0]);
  // A pair is joined into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600.
  if (count == 2 && IS_SURROGATE_PAIR(units[0], units[1]))
    return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) + (static_cast<char32_t>(units[1]) - 0xDC00);
  return std::nullopt;
}

}  // namespace platform
