#pragma once
// How messages, logs and console lines show a path, a name or a value.
//
// Text from outside (a pack, an install record, file names below the IDE folder) reaches
// logs, terminals and windows; a line break in it would forge a line of its own, an escape
// sequence would drive the terminal. Each edge that shows such text passes it through
// Escaped, which shows a control character as "\xHH" and leaves every other byte alone, so
// code-page text and UTF-8 pass unchanged.

#include <string>
#include <string_view>

namespace display {

// What becomes of the line breaks in the text: shown as "\xHH" like every other control
// character; each (CR LF, CR or LF) shown as "\n", which keeps a value on its line; or kept
// where they are CR LF pairs (the text's own lines, as `ini get` prints a value of several
// lines and a message box its paragraphs).
enum class LineBreaks { Escaped, AsBackslashN, KeptCrLf };
// What the text is: bytes of a code page, where 0x80..0x9F are characters; or UTF-8, where
// U+0080..U+009F are the C1 controls (a terminal acts on some), shown as "\u0080".."\u009F".
enum class Encoding { Bytes, Utf8 };

// The text with each byte below 0x20 and DEL (0x7F) shown as "\x" and two upper-case hex
// digits.
std::string Escaped(std::string_view text, LineBreaks breaks = LineBreaks::Escaped,
                    Encoding encoding = Encoding::Bytes);

// The text between double quotes.
std::string Quoted(std::string_view text);

// Keeps a value on its line: Escaped with each line break shown as "\n".
std::string OneLine(std::string_view value);

}  // namespace display
