#pragma once
// Where a path that the engine writes to ends up once Windows has resolved it, worked out
// independently of the engine's own checks so that it can catch them out.

#include <string_view>

// Whether `path` names `folder` itself or something below it: "\" and "/" both separate,
// "." and empty components stay, a component of dots and blanks with two dots or more
// climbs (Windows trims trailing dots and blanks), and the last component must not be a
// device name (CON, NUL, COM1, ...), which Windows resolves to the device in any folder.
// Letter case is ignored, as on Windows.
bool StaysWithin(std::string_view folder, std::string_view path);
