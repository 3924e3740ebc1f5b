#pragma once
// What langpack check finds in the text of a pack's language file about its code page: the
// wizard and the IDE read the bytes in the pack's code page, so a file saved by a UTF-8
// editor shows "Ã¼" for every "ü", and a byte the page leaves undefined shows as nothing
// anyone meant.

#include <string>
#include <string_view>
#include <vector>

#include "formats/code_page.h"

namespace cli {

// The findings, each a line for "problem: language file: ...", in the page's own bytes
// where they quote the text.
std::vector<std::string> CodePageFindings(std::string_view text, const code_page::Table& page);

}  // namespace cli
