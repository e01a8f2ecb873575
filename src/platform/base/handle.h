// Generational handles: the way to keep a reference to an entity past the
// current frame. A handle whose entity was destroyed reads as absent, even if
// the slot has been reused since.
#pragma once

#include <cstdint>
#include <functional>

namespace leap {

struct EntityHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live entity

  constexpr bool isNull() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const EntityHandle&) const = default;
};

}  // namespace leap

template <>
struct std::hash<leap::EntityHandle> {
  size_t operator()(const leap::EntityHandle& h) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(h.generation) << 32) | h.index);
  }
};
