#pragma once
// A wait for something another process holds and that no call of the system waits for by
// itself (an flock, a mutex this account may not wait on): tried again at a pace, until a
// deadline.

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

// Sleeps until the next try; false, without sleeping, once the deadline has passed.
inline bool WaitForNextTry(std::chrono::steady_clock::time_point deadline) {
  constexpr std::chrono::milliseconds kPace{100};
  const auto now = std::chrono::steady_clock::now();
  if (now >= deadline) return false;
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPace, deadline - now));
  return true;
}

}  // namespace platform
