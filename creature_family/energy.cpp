// The creature's energy pool: powered items draw on it, batteries refill it.
#include "creature_family/creature_record.h"

// Spending down to 0 already fails: the last point cannot be used.
bool MONSTER::use_energy(int32_t n) {
  energy.value = saturate_int32(int64_t{energy.value} - n);
  if (energy.value > 0) return true;
  energy.value = 0;
  return false;
}

// No pool holds more than 999 points, whatever the batteries promise.
bool MONSTER::add_energy(int32_t n) {
  if (energy.value == energy.maximum) return false;
  energy.value = saturate_int32(int64_t{energy.value} + n);
  if (energy.maximum > 999) energy.maximum = 999;
  if (energy.value > energy.maximum) energy.value = energy.maximum;
  return true;
}
