/*
 * Produces random numbers with the 32-bit Mersenne Twister and turns them into bounded draws, coin
 * flips and chances. Seeding fills the state and marks it used up, so the next draw renews the
 * whole block; later draws take one word each until it runs out. The game-level draws ask
 * random_script first when one is set, and then leave the generator's state untouched.
 */
#include "core/random.h"

namespace {

constexpr int N = mt_state_size;
constexpr int M = 397;
constexpr uint32_t matrix_a = 0x9908b0dfu;
constexpr uint32_t upper_mask = 0x80000000u;
constexpr uint32_t lower_mask = 0x7fffffffu;

uint32_t mt_state[N];
int32_t mt_index = N + 1;  // never seeded

// One 32-bit output scaled to 0 .. n - 1: exactly trunc(u * 2^-32 * n).
uint32_t scale(uint32_t u, uint32_t n) {
  // The product needs 64 bits. With n = 6, u = 0x80000000 gives 3, and the largest u gives 5, so n
  // itself is not reached.
  return static_cast<uint32_t>((static_cast<uint64_t>(u) * n) >> 32);
}

}  // namespace

void init_genrand(uint32_t seed) {
  mt_state[0] = seed;
  // The shared index serves as the counter and ends at N, which makes the next draw renew the
  // block.
  for (mt_index = 1; mt_index < N; ++mt_index) {
    const uint32_t prev = mt_state[mt_index - 1];
    mt_state[mt_index] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(mt_index);
  }
}

void init_by_array(const uint32_t* key, int length) {
  init_genrand(19650218u);
  if (length <= 0) return;
  int i = 1;
  int j = 0;
  // Runs for the longer of state and key: a short key is repeated, and a long one is still used in
  // full.
  for (int k = N > length ? N : length; k > 0; --k) {
    const uint32_t prev = mt_state[i - 1];
    mt_state[i] = (mt_state[i] ^ ((prev ^ (prev >> 30)) * 1664525u)) + key[j] + static_cast<uint32_t>(j);
    ++i;
    ++j;
    if (i >= N) {
      mt_state[0] = mt_state[N - 1];
      i = 1;
    }
    if (j >= length) j = 0;
  }
  for (int k = N - 1; k > 0; --k) {
    const uint32_t prev = mt_state[i - 1];
    mt_state[i] = (mt_state[i] ^ ((prev ^ (prev >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
    ++i;
    if (i >= N) {
      mt_state[0] = mt_state[N - 1];
      i = 1;
    }
  }
  // Guarantees a state that is not all zero, from which the generator could not leave zero.
  mt_state[0] = 0x80000000u;
}

uint32_t genrand_int32() {
  static constexpr uint32_t mag01[2] = {0u, matrix_a};
  if (mt_index >= N) {
    if (mt_index == N + 1) init_genrand(5489u);
    int kk = 0;
    // The block is renewed in place, in ascending order. This loop reads words not yet renewed,
    // the next one words already renewed, so the order must stay.
    for (; kk < N - M; ++kk) {
      const uint32_t y = (mt_state[kk] & upper_mask) | (mt_state[kk + 1] & lower_mask);
      mt_state[kk] = mt_state[kk + M] ^ (y >> 1) ^ mag01[y & 1u];
    }
    for (; kk < N - 1; ++kk) {
      const uint32_t y = (mt_state[kk] & upper_mask) | (mt_state[kk + 1] & lower_mask);
      mt_state[kk] = mt_state[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
    }
    const uint32_t y = (mt_state[N - 1] & upper_mask) | (mt_state[0] & lower_mask);
    mt_state[N - 1] = mt_state[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
    mt_index = 0;
  }
  uint32_t y = mt_state[mt_index++];
  // Tempering changes the output, not the stored state.
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= (y >> 18);
  return y;
}

int32_t genrand_int31() { return static_cast<int32_t>(genrand_int32() >> 1); }
double genrand_real1() { return genrand_int32() * (1.0 / 4294967295.0); }
double genrand_real2() { return genrand_int32() * (1.0 / 4294967296.0); }
double genrand_real3() { return (static_cast<double>(genrand_int32()) + 0.5) * (1.0 / 4294967296.0); }

double genrand_res53() {
  // Takes two outputs, 27 bits of the first and 26 of the second, for a 53-bit fraction below 1.
  const uint32_t a = genrand_int32() >> 5;
  const uint32_t b = genrand_int32() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

bool genrand_unseeded() { return mt_index == N + 1; }

RANDOM_SCRIPT random_script = nullptr;

int32_t random_below(int32_t n) {
  // A negative bound (from bad data) draws 0, as an empty one does.
  if (n <= 0) return 0;
  if (random_script != nullptr) return random_script(n);
  return static_cast<int32_t>(scale(genrand_int32(), static_cast<uint32_t>(n)));
}

bool coin_flip() {
  if (random_script != nullptr) return random_script(2) == 0;
  // True for exactly half of the outputs, those below 2^31.
  return scale(genrand_int32(), 10000u) < 5000u;
}

bool chance(int32_t a, int32_t b) {
  if (b == 0) return false;
  if (random_script != nullptr) {
    return static_cast<uint32_t>(random_script(b)) < static_cast<uint32_t>(a);
  }
  // chance(3, 10) draws 0 to 9 and succeeds on 0, 1 and 2; for positive b, a = 0 fails on each
  // draw and a = b succeeds.
  return scale(genrand_int32(), static_cast<uint32_t>(b)) < static_cast<uint32_t>(a);
}
