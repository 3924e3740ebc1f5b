/*
 * Gathers written bytes in pending_ and passes them to the backend's Show as far as the last line
 * break, or on sync as far as the last whole character. What a cut holds back stays at the front
 * of pending_ and goes out with later bytes; only Flush sends it incomplete.
 */
#include "common/utf8_line_buffer.h"

namespace utf8 {

namespace {

// Where a character cut by the end of `text` starts, or the size where none is.
size_t WholeCharactersEnd(std::string_view text) {
  for (size_t back = 1; back <= 4 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // For "a\xC3" the lead byte is found at back 1 but needs 2 bytes, so the answer is 1;
    // "\xC3\xBC" finds it at back 2 and gives the full size.
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

void LineBuffer::ShowUpTo(size_t end) {
  const size_t whole = WholeCharactersEnd(std::string_view(pending_).substr(0, end));
  if (whole == 0) return;
  Show(std::string_view(pending_).substr(0, whole));
  pending_.erase(0, whole);
}

void LineBuffer::Flush() {
  if (!pending_.empty()) Show(pending_);
  pending_.clear();
}

int LineBuffer::sync() {
  ShowUpTo(pending_.size());
  return 0;
}

LineBuffer::int_type LineBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize LineBuffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<size_t>(n));
  if (const size_t line_end = pending_.rfind('\n'); line_end != std::string::npos) ShowUpTo(line_end + 1);
  return n;
}

}  // namespace utf8
