#pragma once
// langpack's edge to the terminal: whether a standard stream reaches one, and a buffer that
// takes UTF-8 and shows it there in the terminal's own terms.

#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace platform {

enum class StandardStream { Output, Error };

// isatty on POSIX; on Windows a console handle, which GetConsoleMode accepts.
bool IsTerminal(StandardStream stream);

// Takes UTF-8; shows it in the locale's encoding on POSIX (through iconv, unchanged where
// that is UTF-8; a character it lacks as "?"), through WriteConsoleW on Windows. Writes a
// line at a time, so lines on the two streams keep their order.
std::unique_ptr<std::streambuf> TerminalBuffer(StandardStream stream);

// The system's own text in UTF-8: paths and its messages, in the locale's encoding on POSIX
// and in the ANSI code page on Windows.
std::string SystemTextToUtf8(std::string_view text);

}  // namespace platform
