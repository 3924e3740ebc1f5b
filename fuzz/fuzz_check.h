#pragma once
// What a fuzz target does when the code breaks one of its promises: it names the promise
// and aborts, so libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

// detail: what broke it (a path, a value), printed after the promise.
inline void Require(bool holds, std::string_view promise, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %.*s: \"%.*s\"\n", static_cast<int>(promise.size()), promise.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}
