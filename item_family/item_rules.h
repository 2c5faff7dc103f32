// The helpers behind the power, damage, repair, worth and stack rules of the
// items: the internal checks, the arithmetic on saved values, the repair
// kit's readiness and the ammunition's name tags.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "item_family/repair_kits.h"
#include "core/check.h"

// Counts, weights, prices and bonuses come from data and save files: sums
// and products are taken in 64 bits and stop at the int32 bounds.
inline int32_t saturate_item_value(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// a x b, stopping at the int32 bounds even where the 64-bit product would
// overflow.
inline int32_t saturate_item_product(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) == (b < 0) ? std::numeric_limits<int32_t>::max()
                              : std::numeric_limits<int32_t>::min();
  }
  return saturate_item_value(product);
}

// A kit is ready when it is used once only or has counted up to its time.
bool kit_is_ready(const ZESTAW_NAPRAWCZY& kit);

// The short tags of the ammunition's special property bits, joined by '/'
// ("AP/CP"); empty when none is set.
std::string ammunition_tags(int32_t properties);
