// The C library's rand as two builders expect it: never seeded, so every run
// gives the same sequence, with values from 0 to 2^31 - 1. A generator of
// our own, so that nothing else that calls rand or srand shifts it and every
// platform gives the same caves.
#pragma once

#include <cstdint>

inline constexpr int64_t platform_rand_range = int64_t{1} << 31;

int32_t platform_rand();
// Back to the start of the sequence, as a fresh run of the program (tests).
void reset_platform_rand();
