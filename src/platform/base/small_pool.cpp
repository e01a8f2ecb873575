#include "platform/base/small_pool.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LEAP_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAP_POOL_BYPASS 1
#endif
#endif

namespace leap {

#ifndef LEAP_POOL_BYPASS
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB
constexpr uint32_t kMaxKept = 4096;   // per size class: bounds what an idle thread holds

// The free blocks of one size class, as a stack of addresses: taking one does not read the (cold) block itself.
struct FreeStack {
  void** items = nullptr;
  uint32_t count = 0, capacity = 0;
};

// Trivially destructible, so that reading them needs no per-use initialisation check and stays valid while (and
// after) the thread's blocks go back to the heap: the teardown empties every stack, and from then on the slow
// paths see `listsGone`.
thread_local FreeStack lists[kClasses];
thread_local bool listsGone = false;

// Hands a thread's kept blocks back to the heap when the thread ends. Armed by the first block a thread keeps.
struct Teardown {
  ~Teardown() {
    listsGone = true;
    for (FreeStack& f : lists) {
      for (uint32_t i = 0; i < f.count; ++i) ::operator delete(f.items[i]);
      ::operator delete(f.items);
      f = FreeStack{};
    }
  }
};

[[gnu::noinline]] void armTeardown() { thread_local Teardown teardown; }

inline std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

// Everything the inline paths leave: size 0 (whose class wraps around), large blocks, an empty stack, a full
// stack and the time after the thread's teardown.
[[gnu::noinline]] void* allocateSlow(std::size_t size) {
  if (size == 0) size = 1;
  const std::size_t c = classOf(size);
  if (c >= kClasses || listsGone) return ::operator new(size);
  // Sized to the whole class, so that any object of the class may reuse the block.
  return ::operator new((c + 1) * kGranule);
}

[[gnu::noinline]] void releaseSlow(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size == 0) size = 1;
  const std::size_t c = classOf(size);
  if (c >= kClasses || listsGone) {
    ::operator delete(p);
    return;
  }
  FreeStack& f = lists[c];
  if (f.count == f.capacity) {
    const uint32_t grown = f.capacity ? f.capacity * 2 : 64;
    void* mem = grown <= kMaxKept ? ::operator new(grown * sizeof(void*), std::nothrow) : nullptr;
    if (!mem) {
      ::operator delete(p);
      return;
    }
    if (!f.items) armTeardown();
    auto* items = static_cast<void**>(mem);
    if (f.count) std::memcpy(items, f.items, f.count * sizeof(void*));
    ::operator delete(f.items);
    f.items = items;
    f.capacity = grown;
  }
  f.items[f.count++] = p;
}

}  // namespace

void* SmallPool::allocate(std::size_t size) {
  // Size 0 wraps around to a class past the last one, so it takes the slow path with the large blocks.
  const std::size_t c = classOf(size);
  if (c < kClasses) {
    FreeStack& f = lists[c];
    if (f.count) {
      void* p = f.items[--f.count];
      // The next allocation of this size will get that block: have it on its way for the constructor's writes.
      if (f.count) __builtin_prefetch(f.items[f.count - 1], 1);
      return p;
    }
  }
  return allocateSlow(size);
}

void SmallPool::release(void* p, std::size_t size) noexcept {
  const std::size_t c = classOf(size);
  if (p && c < kClasses) {
    FreeStack& f = lists[c];
    if (f.count < f.capacity) {
      f.items[f.count++] = p;
      return;
    }
  }
  releaseSlow(p, size);
}

#else

void* SmallPool::allocate(std::size_t size) { return ::operator new(size); }
void SmallPool::release(void* p, std::size_t /*size*/) noexcept { ::operator delete(p); }

#endif

}  // namespace leap
