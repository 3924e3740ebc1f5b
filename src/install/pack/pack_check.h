#pragma once
// What a pack author needs to know before shipping a pack: what the install would find,
// copy and merge, and every line it would refuse or that looks like a mistake.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct PackNote {
  bool problem = false;  // a finding the author should fix; otherwise a plain fact
  std::string text;
};

// Fails when the pack cannot be read at all: no setup.ini, or no language file.
core::Result<std::vector<PackNote>> CheckPack(std::string_view pack_dir, platform::Platform& fs);
