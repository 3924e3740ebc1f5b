#pragma once
// Shortens a path for a line of limited width, the way a status line shows a long folder:
// leading folders give way to "..." one by one, then the drive goes; the last element
// always stays whole, even when it alone is too wide.

#include <functional>
#include <string>
#include <string_view>

namespace paths {

// The width of a text in the caller's unit (pixels of a font, or characters in tests).
using TextWidthFn = std::function<int(std::string_view text)>;

// The path itself when it fits max_width; else "C:\...\b\name", "C:\...\name", "...\name",
// "name", whichever comes first that fits (the last one in any case).
std::string MinimizeName(std::string_view path, int max_width, const TextWidthFn& text_width);

}  // namespace paths
