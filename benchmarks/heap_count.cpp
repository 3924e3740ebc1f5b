/*
 * Operator new adds the requested size to an atomic count and lifts the peak when passed; delete
 * reads that size back from the block and subtracts it, so headers stay uncounted.
 */
#include "heap_count.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Every block carries its size in front.
constexpr size_t kBlockHeader = alignof(std::max_align_t);
std::atomic<size_t> live_bytes{0};
std::atomic<size_t> peak_bytes{0};

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size + kBlockHeader);
  if (block == nullptr) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof size);
  const size_t now = live_bytes += size;
  size_t peak = peak_bytes.load();
  // A failed exchange reloads peak, so the loop ends once another thread has stored as much.
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  // The header's length keeps malloc's alignment for the caller.
  return static_cast<char*>(block) + kBlockHeader;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kBlockHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  live_bytes -= size;
  std::free(block);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace heap_count {

size_t Live() { return live_bytes.load(); }

size_t StartPeak() {
  const size_t now = live_bytes.load();
  // Blocks still live stay in the peak: from 100 bytes, 50 more make 150.
  peak_bytes = now;
  return now;
}

size_t Peak() { return peak_bytes.load(); }

}  // namespace heap_count
