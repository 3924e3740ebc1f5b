#pragma once
// UTF-16 from the system into the ANSI code page the core works in, without the best-fit
// mapping WideCharToMultiByte does by default: that would turn "Müller" into "Muller", or a
// fullwidth "．．" into "..", a name or a path the user never gave.

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// The text in the ANSI code page; none where the page lacks one of its characters.
std::optional<std::string> AnsiText(std::wstring_view text);

// The text for a message only: "?" for each character the page lacks.
std::string AnsiTextToShow(std::wstring_view text);

// Text of the core, in the ANSI code page, in UTF-16 for the calls that take nothing else.
std::wstring WideText(std::string_view text);

}  // namespace platform::win32
