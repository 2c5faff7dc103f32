// The creature's condition from turn to turn: hit points healed, and what
// its status counters show the player.
#pragma once

#include <cstdint>
#include <string>

class MONSTER;

// Raises the creature's hit points by n, never above the maximum (a value
// above it is brought down to it). True when they were not at the maximum
// before; nothing happens for n <= 0. The hero resting wakes up once he is
// healed to the full.
bool heal(MONSTER& creature, int32_t n);

// A message about the creature, shown only while the hero sees it; with
// `interrupt` the hero's repeated command stops as well.
void tell_about(const MONSTER& creature, const std::string& text, int colour,
                bool interrupt = false);
