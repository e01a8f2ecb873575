// copyByteRun: copies a run of bytes between two distinct objects, for copies that take plain fields over as
// runs of bytes. Most runs are a field or two of a few bytes: those are done in place with two (possibly
// overlapping) loads and stores of one width instead of a library call each; longer ones go to memcpy.
#pragma once

#include <cstdint>
#include <cstring>

namespace leap {

// Copies `n` bytes from `from` to `to`; the two ranges must not overlap. Touches no byte outside them.
inline void copyByteRun(unsigned char* to, const unsigned char* from, uint32_t n) {
  auto ends = [&](auto word) {
    using W = decltype(word);
    W head, tail;
    std::memcpy(&head, from, sizeof(W));
    std::memcpy(&tail, from + n - sizeof(W), sizeof(W));
    std::memcpy(to, &head, sizeof(W));
    std::memcpy(to + n - sizeof(W), &tail, sizeof(W));
  };
  if (n > 16)
    std::memcpy(to, from, n);
  else if (n >= 8)
    ends(uint64_t{});
  else if (n >= 4)
    ends(uint32_t{});
  else if (n >= 2)
    ends(uint16_t{});
  else if (n == 1)
    *to = *from;
}

}  // namespace leap
