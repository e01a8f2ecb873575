#include "platform/small_pool.h"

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

struct Lists {
  FreeStack free[kClasses];
  ~Lists();
};

// Trivially destructible, so that it can still be read while (and after) the lists are torn down at thread end.
thread_local bool listsGone = false;
thread_local Lists lists;

Lists::~Lists() {
  listsGone = true;
  for (FreeStack& f : free) {
    for (uint32_t i = 0; i < f.count; ++i) ::operator delete(f.items[i]);
    ::operator delete(f.items);
  }
}

inline std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* SmallPool::allocate(std::size_t size) {
  if (size == 0) size = 1;
  const std::size_t c = classOf(size);
  if (c >= kClasses || listsGone) return ::operator new(size);
  FreeStack& f = lists.free[c];
  if (f.count) {
    void* p = f.items[--f.count];
    // The next allocation of this size will get that block: have it on its way for the constructor's writes.
    if (f.count) __builtin_prefetch(f.items[f.count - 1], 1);
    return p;
  }
  // Sized to the whole class, so that any object of the class may reuse the block.
  return ::operator new((c + 1) * kGranule);
}

void SmallPool::release(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size == 0) size = 1;
  const std::size_t c = classOf(size);
  if (c >= kClasses || listsGone) {
    ::operator delete(p);
    return;
  }
  FreeStack& f = lists.free[c];
  if (f.count == f.capacity) {
    const uint32_t grown = f.capacity ? f.capacity * 2 : 64;
    void* mem = grown <= kMaxKept ? ::operator new(grown * sizeof(void*), std::nothrow) : nullptr;
    if (!mem) {
      ::operator delete(p);
      return;
    }
    auto* items = static_cast<void**>(mem);
    if (f.count) std::memcpy(items, f.items, f.count * sizeof(void*));
    ::operator delete(f.items);
    f.items = items;
    f.capacity = grown;
  }
  f.items[f.count++] = p;
}

#else

void* SmallPool::allocate(std::size_t size) { return ::operator new(size); }
void SmallPool::release(void* p, std::size_t /*size*/) noexcept { ::operator delete(p); }

#endif

}  // namespace leap
