/*
 * Builds a two-way table for a code page by asking the system's decoder about each byte from 0x80
 * up and, in double-byte pages, about pairs led by a byte that does not decode alone. TableOf is
 * the way in: it checks the number, builds the table on first use and keeps it. ToUtf8 and
 * FromUtf8 then work by lookup alone, and bytes below 0x80 pass as ASCII both ways without
 * touching the tables.
 */
#include "formats/code_page.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "common/utf8.h"
#include "platform/code_page_decoder.h"

namespace code_page {

namespace {

constexpr int kSingleBytePages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874};
constexpr int kDoubleBytePages[] = {932, 936, 949, 950};

// The second bytes a lead byte may take in the double-byte pages, with room on both sides.
constexpr unsigned kFirstTrail = 0x20, kLastTrail = 0xFF;

bool IsDoubleBytePage(int number) { return std::ranges::find(kDoubleBytePages, number) != std::end(kDoubleBytePages); }

// What the systems disagree on counts as undefined: Windows gives the gaps of a page C1
// controls or private-use characters, where iconv refuses them.
bool IsDefined(char32_t code) {
  return !(code >= 0x80 && code <= 0x9F) && !(code >= 0xE000 && code <= 0xF8FF) && code != 0xFFFD;
}

}  // namespace

std::string PackPagesText() { return "1250 to 1258, 874, 932, 936, 949, 950"; }

void Table::Define(std::string_view bytes, char32_t code) {
  // Where two sequences give one character, the first (lowest) is the one written.
  encodings_.emplace_back(code, std::string(bytes));
}

bool Table::Build() {
  platform::CodePageDecoder decoder(number_);
  if (!decoder.usable()) return false;
  // Left empty for a single-byte page, which is how the loop below and Decode tell the two kinds
  // apart.
  if (IsDoubleBytePage(number_)) pairs_.assign(128 * 256, 0);
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    if (const auto code = decoder.Decode(one)) {
      if (IsDefined(*code)) {
        single_[byte - 0x80] = *code;
        Define(one, *code);
      }
      // A byte that decodes alone is not tried as a lead byte, even when IsDefined turned its
      // character down.
      continue;
    }
    if (pairs_.empty()) continue;
    for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
      const std::string two = one + static_cast<char>(trail);
      if (const auto code = decoder.Decode(two); code && IsDefined(*code)) {
        // Lead 0x81 with trail 0x40 lands at 1 * 256 + 64 = 320.
        pairs_[(byte - 0x80) * 256 + trail] = *code;
        Define(two, *code);
      }
    }
  }
  // The sort must be stable: sequences with the same code stay in byte order, so the lower_bound
  // in Encode lands on the lowest one.
  std::ranges::stable_sort(encodings_, {}, &std::pair<char32_t, std::string>::first);
  return true;
}

// The caller keeps `at` below text.size(); it is not checked here.
Table::Character Table::Decode(std::string_view text, size_t at) const {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {byte, 1, true};
  if (const char32_t code = single_[byte - 0x80]) return {code, 1, true};
  if (!pairs_.empty() && at + 1 < text.size())
    if (const char32_t code = pairs_[(byte - 0x80) * 256 + static_cast<unsigned char>(text[at + 1])])
      return {code, 2, true};
  // Only the one byte is used up, so the byte after a broken lead is read again as a character of
  // its own.
  return {byte, 1, false};
}

std::optional<std::string> Table::Encode(char32_t code) const {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  const auto found = std::ranges::lower_bound(encodings_, code, {}, &std::pair<char32_t, std::string>::first);
  if (found == encodings_.end() || found->first != code) return std::nullopt;
  return found->second;
}

core::Result<const Table*> TableOf(int number) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<Table>> tables;
  // Held through the build as well, so two threads that ask for a new page at once do not both
  // build it.
  const std::lock_guard lock(mutex);
  if (const auto kept = tables.find(number); kept != tables.end()) return static_cast<const Table*>(kept->second.get());
  if (std::ranges::find(kSingleBytePages, number) == std::end(kSingleBytePages) && !IsDoubleBytePage(number))
    return core::Status::Fail("code page " + std::to_string(number) + " is not one that language packs use (" +
                                  PackPagesText() + ")");
  std::unique_ptr<Table> table(new Table(number));
  if (!table->Build())
    return core::Status::Fail("this system cannot read code page " + std::to_string(number));
  // The map owns the table through a pointer, so the address handed out stays good as other pages
  // are added. A failed build never gets here, and a later call tries again.
  return static_cast<const Table*>((tables[number] = std::move(table)).get());
}

std::string ToUtf8(std::string_view text, const Table& page) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Table::Character c = page.Decode(text, at);
    utf8::Append(out, c.defined ? c.code : 0xFFFD);
    at += c.length;
  }
  return out;
}

// Appends to what `out` already holds. An empty answer means success, while 0 means the very first
// character failed, so test whether there is an offset and not its value.
std::optional<size_t> FromUtf8(std::string_view utf8_text, const Table& page, std::string& out) {
  out.reserve(out.size() + utf8_text.size());
  for (size_t at = 0; at < utf8_text.size();) {
    const auto c = utf8::Decode(utf8_text, at);
    if (!c) return at;
    const auto bytes = page.Encode(c->code);
    if (!bytes) return at;
    out += *bytes;
    at += c->length;
  }
  return std::nullopt;
}

}  // namespace code_page
