#pragma once
// File-name pattern matching as the Windows directory search does it: "*" and "?",
// ASCII letters compared without regard to case, and "*.*" matching every name.

#include <string_view>

namespace paths {

bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace paths
