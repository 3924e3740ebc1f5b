#include "platform/code_page_decoder.h"

#include <iconv.h>

#include <cstdint>
#include <string>

namespace platform {

struct CodePageDecoder::State {
  iconv_t converter;
};

CodePageDecoder::CodePageDecoder(int code_page) {
  // glibc names every Windows code page a pack may use "CP" and its number.
  const iconv_t converter = ::iconv_open("UTF-32LE", ("CP" + std::to_string(code_page)).c_str());
  if (converter != reinterpret_cast<iconv_t>(-1)) state_ = std::make_unique<State>(State{converter});
}

CodePageDecoder::~CodePageDecoder() {
  if (state_) ::iconv_close(state_->converter);
}

std::optional<char32_t> CodePageDecoder::Decode(std::string_view bytes) {
  if (!state_) return std::nullopt;
  std::string input(bytes);
  unsigned char output[16];
  char* in = input.data();
  size_t in_left = input.size();
  char* out = reinterpret_cast<char*>(output);
  size_t out_left = sizeof output;
  ::iconv(state_->converter, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(state_->converter, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1) || in_left != 0)
    return std::nullopt;
  // Pages with combining marks (1255, 1258) hold a mark back to compose it with what
  // follows; the flush hands it over.
  if (::iconv(state_->converter, nullptr, nullptr, &out, &out_left) == static_cast<size_t>(-1)) return std::nullopt;
  if (sizeof output - out_left != 4) return std::nullopt;
  return static_cast<char32_t>(output[0] | output[1] << 8 | output[2] << 16 | static_cast<uint32_t>(output[3]) << 24);
}

}  // namespace platform
