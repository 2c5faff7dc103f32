// The level's operations on its creatures.
#include "creature_family/monster.h"
#include "world/level.h"
#include "world/map.h"

MONSTER* LEVEL::monster_at(int32_t x, int32_t y) {
  if (!map.has_monster(x, y)) return nullptr;
  for (TOSAVE* entry : creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (creature->x == x && creature->y == y) return creature;
  }
  return nullptr;
}

void LEVEL::tick_monsters() {
  // Upkeep may add creatures (a split, a summons): they are reached in this
  // same walk (list iterators stay valid). Nothing is deleted before the purge.
  for (TOSAVE* entry : creatures) as_creature_entry(entry)->upkeep();
}
