/*
 * Converts between a pack's text and PO text, both line breaks and code page. FromPack turns only
 * whole CR LF pairs into "\n" before it converts to UTF-8; ToPackLines splits first and converts
 * line by line, up to the first failure.
 */
#include "formats/po_text.h"

#include "common/text.h"

namespace po {

std::string FromPack(std::string_view pack_text, const code_page::Table& page) {
  std::string lines;
  lines.reserve(pack_text.size());
  for (size_t at = 0; at < pack_text.size(); ++at) {
    if (pack_text.substr(at, text::CRLF.size()) == text::CRLF) {
      lines += '\n';
      ++at;
    } else {
      lines += pack_text[at];
    }
  }
  return code_page::ToUtf8(lines, page);
}

PackLines ToPackLines(std::string_view po_text, const code_page::Table& page) {
  PackLines result;
  text::ForEachLine(po_text, [&](std::string_view line) {
    if (result.failed_at) return;
    // The line is a view into po_text, so the distance between the pointers is its offset.
    const size_t offset = static_cast<size_t>(line.data() - po_text.data());
    if (const size_t zero = line.find('\0'); zero != std::string_view::npos) {
      result.failed_at = offset + zero;
      return;
    }
    std::string& converted = result.lines.emplace_back();
    if (const auto failed = code_page::FromUtf8(line, page, converted)) result.failed_at = offset + *failed;
  });
  // A final break ends the last line and, in a field, stands for one more empty line.
  if (!result.failed_at && !po_text.empty() && text::IsBreak(po_text.back())) result.lines.emplace_back();
  return result;
}

}  // namespace po
