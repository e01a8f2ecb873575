// SmallPool: per-thread free lists of small heap blocks, by size class, for the objects a level start makes by
// the hundreds (entities, components). A block freed here is kept for the next allocation of its size class
// instead of going back to the general heap; every block is an ordinary ::operator new block, so any block may
// be freed on any thread, and a thread's lists go back to the heap when the thread ends.
//
// Under AddressSanitizer every call goes straight to the general heap, so that use after free stays visible.
#pragma once

#include <cstddef>
#include <new>

namespace leap {

class SmallPool {
 public:
  // A block of at least `size` bytes, aligned like ::operator new. Throws std::bad_alloc like it.
  static void* allocate(std::size_t size);
  // Takes back a block from allocate with the same `size`. Null is ignored.
  static void release(void* p, std::size_t size) noexcept;
};

// A standard allocator on SmallPool, for the small per-object containers made along with pooled objects.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(SmallPool::allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { SmallPool::release(p, n * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

// Class-level operator new/delete through SmallPool, for a class whose objects are made and freed in numbers.
// Over-aligned allocations go to the general heap (freed through the unsized form, which every compiler has
// without -fsized-deallocation).
#define LEAP_SMALL_POOL_ALLOCATED                                                                              \
  static void* operator new(std::size_t n) { return ::leap::SmallPool::allocate(n); }                           \
  static void operator delete(void* p, std::size_t n) noexcept { ::leap::SmallPool::release(p, n); }            \
  static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }                 \
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

}  // namespace leap
