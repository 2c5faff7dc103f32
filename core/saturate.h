// Sums and products of values from data and save files are taken in 64 bits
// and stop at the int32 bounds instead of overflowing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t saturate_int32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// a x b, stopping at the int32 bounds even where the 64-bit product would
// overflow.
inline int32_t saturate_product(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) == (b < 0) ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return saturate_int32(product);
}
