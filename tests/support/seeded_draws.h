// Scripted draws: the generator seeded so that the draws the code under
// test is about to make come out as the test needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/random.h"

// Seeds the generator with the first seed under which `draws` holds.
inline void seed_where(const std::function<bool()>& draws) {
  for (uint32_t seed = 1; seed < 200000; ++seed) {
    init_genrand(seed);
    if (!draws()) continue;
    init_genrand(seed);
    return;
  }
  FAIL() << "no seed gives the draws";
}
