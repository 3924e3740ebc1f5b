/*
 * Looks for two signs that a language file's bytes do not fit the pack's code page. One pass walks
 * the text as UTF-8, the other as characters of the page, and each yields at most one finding,
 * placed at its first offence. CodePageFindings runs both passes on the same text, so a file can
 * get none, one or two lines.
 */
#include "cli/language_text_check.h"

#include <cstdio>

#include "common/text_position.h"
#include "common/utf8.h"

namespace cli {

namespace {

// A character of the page quoted in the page's bytes, or by its number where it has none.
std::string InPage(char32_t code, const code_page::Table& page) {
  // Encode gives nothing for a character the page lacks, and the code point's name then stands in
  // for it.
  const auto bytes = page.Encode(code);
  return bytes ? "'" + *bytes + "'" : utf8::CodePointName(code);
}

std::string ByteName(unsigned char byte) {
  char name[8];
  std::snprintf(name, sizeof name, "0x%02X", byte);
  return name;
}

std::string PageName(const code_page::Table& page) { return "code page " + std::to_string(page.number()); }

std::optional<std::string> Utf8Finding(std::string_view text, const code_page::Table& page) {
  if (!utf8::LooksLikeUtf8(text)) return std::nullopt;
  const auto utf8_length = [&](size_t at) { return utf8::Decode(text, at)->length; };
  for (size_t at = 0; at < text.size(); at += utf8_length(at)) {
    const utf8::Character c = *utf8::Decode(text, at);
    // One-byte characters are ASCII and no sign of UTF-8, so the walk goes on to the first longer
    // one. For "ü" that is C3 BC: on page 1252 the finding quotes those two bytes, which read
    // there as "Ã¼", and then the single byte FC.
    if (c.length == 1) continue;
    return "looks like UTF-8; the wizard and the IDE read " + PageName(page) + ": '" +
           std::string(text.substr(at, c.length)) + "' instead of " + InPage(c.code, page) + " (" +
           PositionOf(text, at, utf8_length).Text() + ")";
  }
  return std::nullopt;
}

std::optional<std::string> UndefinedFinding(std::string_view text, const code_page::Table& page) {
  const auto page_length = [&](size_t at) { return page.Decode(text, at).length; };
  std::optional<size_t> first;
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at += page_length(at)) {
    if (page.Decode(text, at).defined) continue;
    if (!first) first = at;
    ++count;
  }
  if (!first) return std::nullopt;
  // The first byte is named and the others are counted: a count of 1 adds nothing, 2 adds ", as is
  // 1 more byte" and 3 adds ", as are 2 more bytes".
  return "byte " + ByteName(static_cast<unsigned char>(text[*first])) + " (" + PositionOf(text, *first, page_length).Text() +
         ") is undefined in " + PageName(page) +
         (count == 2 ? ", as is 1 more byte" : count > 2 ? ", as are " + std::to_string(count - 1) + " more bytes" : "");
}

}  // namespace

std::vector<std::string> CodePageFindings(std::string_view text, const code_page::Table& page) {
  std::vector<std::string> findings;
  for (auto finding : {Utf8Finding(text, page), UndefinedFinding(text, page)})
    if (finding) findings.push_back(std::move(*finding));
  return findings;
}

}  // namespace cli
