/*
 * Converts text between code-page bytes and UTF-8 in both directions and compares it with byte
 * strings written out in full. Page finds a table by its number, and the local FromUtf8 wraps the
 * conversion for text that has to convert completely, so a test about failure calls
 * code_page::FromUtf8 itself. The tests move from all bytes of page 1252 to samples of other
 * pages, then to characters, bytes and page numbers that must be refused.
 */
#include "formats/code_page.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace {

// The number must be a page TableOf knows, because the table is dereferenced right after the
// check, which records a failure without leaving the function.
const code_page::Table& Page(int number) {
  const auto table = code_page::TableOf(number);
  EXPECT_TRUE(table.ok()) << table.message();
  return *table.value();
}

std::string FromUtf8(std::string_view text, int number) {
  std::string out;
  const auto failed_at = code_page::FromUtf8(text, Page(number), out);
  // The conversion returns the offset where it stopped, or nothing on success. The streamed part
  // runs only when the expectation fails, so the offset is dereferenced only when there is one.
  EXPECT_FALSE(failed_at) << "at " << *failed_at;
  return out;
}

// The five bytes Windows-1252 leaves undefined: iconv refuses them, Windows gives them C1
// controls; either way they are undefined here, on every system.
bool UndefinedIn1252(unsigned byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(CodePage, EveryByteOf1252GoesToUtf8AndBack) {
  const code_page::Table& page = Page(1252);
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    // The count makes a one-byte string even for byte 0, which a C string would take as its end.
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = code_page::ToUtf8(one, page);
    EXPECT_EQ(page.Decode(one, 0).defined, !UndefinedIn1252(byte));
    if (UndefinedIn1252(byte)) {
      // These bytes are U+FFFD, the replacement character. It does not tell which byte it
      // replaced, so the way back is not tried.
      EXPECT_EQ(utf8, "\xEF\xBF\xBD");
      continue;
    }
    EXPECT_EQ(FromUtf8(utf8, 1252), one);
  }
  // A few that differ from Latin-1, and one that does not.
  EXPECT_EQ(code_page::ToUtf8("\x80\x9F\xFC\xDF", page), "\xE2\x82\xAC\xC5\xB8\xC3\xBC\xC3\x9F");  // €Ÿüß
}

TEST(CodePage, TextOfEachPackPageGoesToUtf8AndBack) {
  struct Case {
    int page;
    const char* utf8;
    const char* bytes;
  };
  // The letter d is written \x64 because a plain d after \xB3 would be read as a further hex digit
  // of that escape.
  const Case cases[] = {
      {1250, "\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xA3\xF3\x64\x9F"},                       // Łódź
      {1251, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xCF\xF0\xE8\xE2\xE5\xF2"},  // Привет
      {1253, "\xCE\xB1\xCE\xB2\xCE\xB3", "\xE1\xE2\xE3"},                                 // αβγ
      {874, "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", "\xE4\xB7\xC2"},                     // ไทย
      {932, "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBD\xB1", "\x93\xFA\x96\x7B\xB1"},            // 日本ｱ
      {936, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},                             // 中文
      {949, "\xED\x95\x9C\xEA\xB5\xAD", "\xC7\xD1\xB1\xB9"},                             // 한국
      {950, "\xE4\xB8\xAD\xE6\x96\x87", "\xA4\xA4\xA4\xE5"},                             // 中文
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(code_page::ToUtf8(c.bytes, Page(c.page)), c.utf8);
    EXPECT_EQ(FromUtf8(c.utf8, c.page), c.bytes);
  }
}

// Offsets count UTF-8 bytes from 0: Z is 0, o is 1, the two bytes of ë are 2 and 3, the blank is
// 4, so 中 starts at 5.
TEST(CodePage, ACharacterThePageLacksStopsTheConversionWhereItStands) {
  std::string out;
  // "Zoë 中": the fifth byte starts a character Windows-1252 does not have.
  EXPECT_EQ(code_page::FromUtf8("Zo\xC3\xAB \xE4\xB8\xAD", Page(1252), out), 5u);
  EXPECT_EQ(code_page::FromUtf8("Zo\xC3 ", Page(1252), out), 2u);  // no UTF-8 there
}

TEST(CodePage, GapsAndLoneLeadBytesAreUndefinedOnEverySystem) {
  const struct {
    int page;
    const char* bytes;
  } cases[] = {
      {874, "\xDB"}, {874, "\xFF"}, {932, "\xA0"}, {932, "\x80"}, {932, "\x82"}, {1253, "\xAA"},
  };
  for (const auto& c : cases) {
    const code_page::Table::Character character = Page(c.page).Decode(c.bytes, 0);
    EXPECT_FALSE(character.defined) << c.page << " " << static_cast<unsigned>(static_cast<unsigned char>(c.bytes[0]));
    // Length 1 lets a reader step over just the bad byte and go on with the next one.
    EXPECT_EQ(character.length, 1u);
  }
}

TEST(CodePage, OnlyThePagesOfPacksAreKnown) {
  for (int number : {437, 850, 65001, 0, -1}) {
    const auto table = code_page::TableOf(number);
    EXPECT_FALSE(table.ok()) << number;
    // The refusal has to list the pages that would be accepted.
    EXPECT_NE(table.message().find(code_page::PackPagesText()), std::string::npos) << table.message();
  }
}

}  // namespace
