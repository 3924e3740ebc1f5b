#pragma once
// The heap in use, as the benchmarks that state a peak of memory count it: a program that
// links heap_count gets a global operator new and delete that keep the count.

#include <cstddef>

namespace heap_count {

// The bytes handed out by operator new and not yet deleted.
size_t Live();
// Starts a new peak at the heap in use now, and returns that.
size_t StartPeak();
// The most bytes in use at once since the last StartPeak.
size_t Peak();

}  // namespace heap_count
