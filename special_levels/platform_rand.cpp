#include "special_levels/platform_rand.h"

namespace {

// The minimal standard generator (Park and Miller, multiplier 48271) with the
// seed it has when nobody seeds it; its values lie in 1 ... 2^31 - 2.
constexpr uint64_t multiplier = 48271;
constexpr uint64_t modulus = 2147483647;
constexpr uint64_t unseeded_state = 1;

constinit uint64_t state = unseeded_state;

}  // namespace

int32_t platform_rand() {
  state = state * multiplier % modulus;
  return static_cast<int32_t>(state);
}

void reset_platform_rand() { state = unseeded_state; }
