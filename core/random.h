// The one random generator of the game: MT19937 as the published reference
// implementation defines it, and the draws built on it.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

inline constexpr int mt_state_size = 624;

void init_genrand(uint32_t seed);
void init_by_array(const uint32_t* key, int length);
uint32_t genrand_int32();
int32_t genrand_int31();
double genrand_real1();
double genrand_real2();
double genrand_real3();
double genrand_res53();
// True until the generator has been seeded (it then seeds itself with 5489).
bool genrand_unseeded();

// A test's stand-in for the generator: while set, it answers every draw in
// the order the game makes them, as a value of 0 to n - 1: random_below(n)
// for n > 0, coin_flip as n = 2 (true on 0) and chance(a, b) as n = b
// (true below a).
using RANDOM_SCRIPT = int32_t (*)(int32_t n);
extern RANDOM_SCRIPT random_script;

// 0 to n - 1; 0 without a draw for n <= 0.
int32_t random_below(int32_t n);
bool coin_flip();
// True with probability a / b; false without a draw for b = 0.
bool chance(int32_t a, int32_t b);

// Every position swaps with one drawn from the whole list. Not uniform, on
// purpose: the game's draws depend on this order.
template <typename List>
void shuffle_list(List& list) {
  const auto size = static_cast<int32_t>(list.size());
  for (auto it = list.begin(); it != list.end(); ++it) {
    auto other = std::next(list.begin(), random_below(size));
    std::swap(*it, *other);
  }
}
