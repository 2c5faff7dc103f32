// Junk hidden under walls and corpses rotting away.
#include <cstdint>
#include <limits>

#include "core/screen.h"
#include "item_family/junk.h"
#include "world/level.h"

// Under a weak wall the junk passes for the wall, in whatever colour the
// map was being drawn in.
void SMIEC::draw() {
  if (level.map.blocks_move(x, y)) {
    if (x >= 0 && y >= 0) print_char(x, y, '#');
    return;
  }
  ITEM::draw();
}

void CIALO::upkeep() {
  if (destroyed) return;
  ITEM::upkeep();
  // A corpse read from a save can be old already: it never counts past the end.
  if (age < std::numeric_limits<int32_t>::max()) ++age;
  if (age == 1000) set_name(creature_name + " Corpse (rotten)");
  if (age == 2000) {
    base_weight /= 10;
    colour = 7;
    set_name(creature_name + " Skeleton");
  }
  if (age >= 10000) destroy();
}
