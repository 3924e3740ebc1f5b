#pragma once
// A Windows command line split into its program name and arguments by the rules the C
// runtime documents, kept here so that the programs split the line the system holds in
// UTF-16 themselves: the runtime's own split of it has already turned characters the ANSI
// code page lacks into look-alikes ("Müller" into "Muller" where the page has no "ü").

#include <string>
#include <string_view>
#include <vector>

namespace command_line {

// The program name first, then every argument. The program name runs to the first blank
// or tab outside quotes, its quotes dropped and backslashes kept. In the arguments a
// backslash is itself unless backslashes run up to a quote: 2n of them then give n and the
// quote opens or closes quoting, 2n+1 give n and a quote. Within quotes "" gives a quote
// and quoting goes on, as the runtimes since 2008 read it. Blanks and tabs outside quotes
// separate arguments; "" alone is an empty argument.
std::vector<std::wstring> Split(std::wstring_view line);

}  // namespace command_line
