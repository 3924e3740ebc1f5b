#pragma once
// How a line of the progress text is shown in a width: a line that is one path gives way in
// the middle, as the file it names is what the user follows; any other line stays whole,
// for the text to scroll sideways to.

#include <string>
#include <string_view>

#include "common/minimize_name.h"

namespace wizard {

// An absolute path and nothing else: a drive ("C:\") or a share ("\\") first, and no ":"
// or quote after it, which a sentence about a path would carry.
bool IsWholePath(std::string_view line);

// The line as shown in max_width: a whole path shortened with "..." (MinimizeName) when it
// is wider, any other line as it is.
std::string ShownLine(std::string_view line, int max_width, const paths::TextWidthFn& text_width);

// The least width the line takes when shown: a path down to its file name.
int NarrowestWidth(std::string_view line, const paths::TextWidthFn& text_width);

}  // namespace wizard
