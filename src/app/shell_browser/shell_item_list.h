#pragma once
// Item lists the shell hands out belong to the caller and go back to the shell's allocator;
// these owners make sure every one of them does, on every path out.

#include <windows.h>
#include <shlobj.h>

#include <utility>

#include "app/shell_browser/shell_functions.h"

namespace wizard {

// A counted reference to the shell's allocator (SHGetMalloc).
class ShellAllocator {
 public:
  ShellAllocator() = default;
  // Empty when the shell cannot supply its allocator.
  static ShellAllocator Acquire() {
    ShellAllocator a;
    const ShellFunctions* shell = Shell();
    if (!shell || FAILED(shell->GetMalloc(&a.malloc_))) a.malloc_ = nullptr;
    return a;
  }
  ShellAllocator(const ShellAllocator& other) : malloc_(other.malloc_) {
    if (malloc_) malloc_->AddRef();
  }
  ShellAllocator(ShellAllocator&& other) noexcept : malloc_(std::exchange(other.malloc_, nullptr)) {}
  ShellAllocator& operator=(const ShellAllocator&) = delete;
  ~ShellAllocator() {
    if (malloc_) malloc_->Release();
  }
  explicit operator bool() const { return malloc_ != nullptr; }
  void Free(void* block) const { malloc_->Free(block); }

 private:
  IMalloc* malloc_ = nullptr;
};

// An item list (PIDL) owned until it is freed with the allocator it came from.
class ShellItemList {
 public:
  ShellItemList() = default;
  // An empty allocator is only allowed together with a null list.
  ShellItemList(PIDLIST_ABSOLUTE list, ShellAllocator allocator) : list_(list), allocator_(std::move(allocator)) {}
  ShellItemList(ShellItemList&& other) noexcept
      : list_(std::exchange(other.list_, nullptr)), allocator_(std::move(other.allocator_)) {}
  ~ShellItemList() {
    if (list_) allocator_.Free(list_);
  }
  PIDLIST_ABSOLUTE get() const { return list_; }
  explicit operator bool() const { return list_ != nullptr; }

 private:
  PIDLIST_ABSOLUTE list_ = nullptr;
  ShellAllocator allocator_;
};

}  // namespace wizard
