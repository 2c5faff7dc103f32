// The bomb's blasts, which wound, burn and stun the creatures they reach,
// and the POWER SHIELD barrier, which a carrier drops first.
#include <cstdint>
#include <list>

#include "core/geometry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "creature_family/intelligent.h"
#include "creature_family/monster.h"
#include "creature_family/upward_services.h"
#include "item_family/bombs.h"
#include "item_family/level_view.h"
#include "world/level.h"

// The three explode methods lay out their cells with compute_blast(), then walk the whole map and
// act where the grid is positive; upkeep() chooses among them and destroys the bomb afterwards.
// Here the grid only tells whether a cell was reached: creature, items and terrain each take 1,
// near or far.
int32_t GRANAT::explode() {
  // The drop made the bomb's cell block movement; the blast frees it.
  level.map.restore_blocks_move(x, y);
  MAP_GRID grid;
  compute_blast(grid);
  animate_blast_rings(grid, saturate_int32(static_cast<int64_t>(pwr) + 1));
  for (int32_t cx = 0; cx < map_width; ++cx) {
    for (int32_t cy = 0; cy < map_height; ++cy) {
      // A cell no ray reached holds 0 and a ray's end mark -1, while a wall that stopped a ray is
      // positive and still damaged.
      if (grid_at(grid, cx, cy) < 1) continue;
      if (MONSTER* creature = level.monster_at(cx, cy)) {
        const bool hero = is_hero(creature);
        creature->take_wounds(1);
        if (hero) message_buffer.add_message("The explosion takes your life!", 14);
      }
      std::list<ITEM*> items;
      level.items_at(items, cx, cy);
      // An armed bomb lying here drops to 0 hit points, is re-armed with timer 0 and goes off in
      // its own next upkeep().
      for (ITEM* item : items) item->take_damage(1);
      level.map.damage_terrain(cx, cy, 1);
    }
  }
  return 0;
}

// Five cells in six burn, the sixth only smokes.
int32_t GRANAT::explode_incendiary() {
  MAP_GRID grid;
  compute_blast(grid);
  for (int32_t cx = 0; cx < map_width; ++cx) {
    for (int32_t cy = 0; cy < map_height; ++cy) {
      if (grid_at(grid, cx, cy) <= 0) continue;
      if (random_below(6) != 0) {
        if (MONSTER* creature = level.monster_at(cx, cy)) {
          creature->apply_effect(property::INCENDIARY, random_below(pwr));
        }
        // A creature burns even on a blocking cell, but fire and smoke need one that lets movement
        // through.
        if (!level.map.blocks_move(cx, cy)) {
          level.add_gas(cx, cy, property::INCENDIARY, random_below(pwr));
        }
      } else if (!level.map.blocks_move(cx, cy)) {
        level.add_gas(cx, cy, property::SMOKE,
                      random_below(saturate_int32(static_cast<int64_t>(pwr) * 50)));
      }
    }
  }
  return 0;
}

int32_t GRANAT::explode_stun() {
  MAP_GRID grid;
  compute_blast(grid);
  flash_area(grid);
  for (int32_t cx = 0; cx < map_width; ++cx) {
    for (int32_t cy = 0; cy < map_height; ++cy) {
      const int32_t v = grid_at(grid, cx, cy);
      if (v <= 0) continue;
      if (MONSTER* creature = level.monster_at(cx, cy)) {
        // The stun weakens with distance: strength 10 gives 5 to 9, strength 7 gives 3 to 5.
        creature->apply_effect(property::STUN, random_below(v / 2) + v / 2);
      }
    }
  }
  return 0;
}

void GRANAT::mark_blast_area() {
  // A shield's fuse also runs while carried, and the barrier is measured from the bomb's own x and
  // y, so the drop must come first.
  if (INTELIGENTNY* carrier = as_inteligentny(wlasciciel)) carrier->drop_item(this, false);
  for_each_barrier_cell([this](int32_t cx, int32_t cy) { level.map.add_blast(cx, cy, pwr); });
}
